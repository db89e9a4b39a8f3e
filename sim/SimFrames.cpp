/*
 * Computes and checks the CRC that closes a Modbus RTU frame, and prints bytes as spaced
 * upper-case hex.
 */
#include "SimFrames.h"

#include <QStringList>

namespace SimFrames {

std::uint16_t Crc(const QByteArray& bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        // Bits go lowest first, so 0xA001 is the CRC-16 polynomial in reversed bit order.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

bool EndsWithItsCrc(const QByteArray& frame) {
    // The CRC takes two bytes, low byte first, and needs at least one byte before it.
    if (frame.size() < 3) return false;
    const std::uint16_t crc = Crc(frame.left(frame.size() - 2));
    return static_cast<std::uint8_t>(frame[frame.size() - 2]) == (crc & 0xFF) &&
           static_cast<std::uint8_t>(frame[frame.size() - 1]) == (crc >> 8);
}

QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace SimFrames
