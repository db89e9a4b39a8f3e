#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

/// The two CRC bytes of a frame, in the order they travel: low byte first.
struct CrcBytes {
    std::uint8_t CrcLo = 0;
    std::uint8_t CrcHi = 0;
};

/// CRC-16/MODBUS (initial 0xFFFF, reflected polynomial 0xA001, no final XOR) over the
/// bytes 0 to j of cmdstring. Bytes beyond j are not looked at.
CrcBytes Crc16(const QByteArray& cmdstring, int j);

/// The eight-byte request: bytes 0 to 5 as given, then the CRC of those six bytes.
using RequestFrame = QByteArray;

/// Appends the CRC of all bytes in head, low byte first.
QByteArray WithCrc(const QByteArray& head);

/// Bytes 0 to 5 of a request: station, function, address and count (or value), high bytes
/// first. The one place the request layout is written; the request types build on it.
QByteArray RequestHead(std::uint8_t station, std::uint8_t function, std::uint16_t address,
                       std::uint16_t countOrValue);

/// Station, function, address and count (or value), high bytes first, plus the CRC.
RequestFrame BuildRequestFrame(std::uint8_t station, std::uint8_t function, std::uint16_t address,
                               std::uint16_t countOrValue);

/// The function-16 request for N = data.size() / 2 registers without its CRC: 7 + 2N bytes.
/// N must lie in 1 to 127 and data must hold exactly 2N bytes; the caller checks
/// (IsValidRegisterBlock).
QByteArray WriteRegistersHead(std::uint8_t station, std::uint16_t start, const QByteArray& data);
/// The same with its CRC: 9 + 2N bytes.
QByteArray BuildWriteRegistersFrame(std::uint8_t station, std::uint16_t start,
                                    const QByteArray& data);
bool IsValidRegisterBlock(const QByteArray& data);

/// One byte as exactly two upper-case hex digits: 10 gives "0A".
QString FormatHex(std::uint8_t byte);

/// Every byte as one blank followed by its two digits: {2, 3, 40} gives " 02 03 28".
QString ShowHex(const QByteArray& bytes);

/// Every byte as its two digits followed by one blank, the last one included: the text
/// that txtCommand shows for the request just sent.
QString CommandHex(const QByteArray& frame);

/// True when the last two bytes are the CRC of all the bytes before them.
bool HasValidCrc(const QByteArray& reply);

/// How a line guards its frames: by the CRC behind each one (Modbus RTU on a serial line or
/// through a device server), or by its own framing, which hands over whole frames only and
/// carries no CRC (the MBAP header of a Modbus TCP gateway).
enum class FrameCheck { Crc, Line };

/// The bytes of the guard behind a frame: the two of a CRC, or none.
constexpr int GuardBytes(FrameCheck check) {
    return check == FrameCheck::Crc ? 2 : 0;
}

/// The frame a request head goes out as: with its CRC, or as it is where the line guards it.
QByteArray FrameFor(const QByteArray& head, FrameCheck check);

/// True when the bytes are one frame whose guard holds: the CRC of all the bytes before it
/// behind them, or, where the line guards its frames, a station and a function at the least.
bool GuardHolds(const QByteArray& frame, FrameCheck check);
