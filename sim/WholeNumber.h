#pragma once

#include <QString>

#include <optional>

/// A word of a command line as a decimal whole number from lowest to highest, else nothing.
inline std::optional<int> WholeNumber(const QString& text, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < lowest || value > highest) return std::nullopt;
    return value;
}
