#pragma once

#include "Frames.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

/// Record pieces as the download writes them: " 5B", the date bytes and the values, each
/// byte as a blank and two hex digits.
struct RecordBytes {
    std::array<std::uint8_t, 5> date{0x26, 0x12, 0x05, 0x09, 0x30};  // 2026-12-05 09:30
    std::array<std::uint16_t, 20> values{};

    QByteArray bytes() const {
        QByteArray out;
        out.append(char(0x5B));
        for (std::uint8_t b : date)
            out.append(char(b));
        for (std::uint16_t v : values)
            out.append(char(v >> 8)).append(char(v & 0xFF));
        return out;
    }
    QString piece() const { return ShowHex(bytes()); }
};
