#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

/// The simulator's own CRC-16/MODBUS and hex trace, written apart from the program's link so
/// that the recorder side checks the program's frames with an implementation of its own.
namespace SimFrames {

/// CRC-16/MODBUS (polynomial 0xA001 reflected, start 0xFFFF), computed bit by bit.
std::uint16_t Crc(const QByteArray& bytes);

/// True when the last two bytes are the CRC of the bytes before them, low byte first.
bool EndsWithItsCrc(const QByteArray& frame);

/// The bytes as upper-case hex pairs separated by blanks, "02 03 00 18".
QString Hex(const QByteArray& bytes);

}  // namespace SimFrames
