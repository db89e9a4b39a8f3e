#pragma once

#include <QByteArray>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <optional>

/// A file's bytes for FuzzFolder::put, up to maxLength of them, or nothing for a missing file.
inline std::optional<QByteArray> FileOrNone(FuzzedDataProvider& input, std::size_t maxLength) {
    if (input.ConsumeBool()) return std::nullopt;
    return QByteArray::fromStdString(input.ConsumeRandomLengthString(maxLength));
}
