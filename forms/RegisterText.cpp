/*
 * Turns one register into decimal text: bytes 01 2C give "300", 80 00 give nothing.
 */
#include "RegisterText.h"

#include <cstdint>

std::optional<QString> RegisterText(const QByteArray& data, int index) {
    if (index < 0 || data.size() < 2 * index + 2) return std::nullopt;
    const int value = std::uint8_t(data[2 * index]) << 8 | std::uint8_t(data[2 * index + 1]);
    if (value > 32767) return std::nullopt;
    return QString::number(value);
}
