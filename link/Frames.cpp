/*
 * Builds Modbus requests in two stages and checks the frames that come back. RequestHead lays out
 * the six leading bytes, WriteRegistersHead extends them with a byte count and data, and WithCrc
 * closes a head with its check bytes, which FrameFor does only for lines that need them.
 * HasValidCrc runs the same Crc16 over a received frame. The functions share no state.
 */
#include "Frames.h"

#include "FunctionCode.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(QString& text, std::uint8_t byte) {
    text.append(QLatin1Char(kHexDigits[byte >> 4]));
    text.append(QLatin1Char(kHexDigits[byte & 0x0F]));
}

}  // namespace

CrcBytes Crc16(const QByteArray& cmdstring, int j) {
    std::uint16_t crc = 0xFFFF;
    // A j past the end is cut to the last byte. A negative j or an empty array skips the loop and
    // leaves FF FF as the result.
    const int last = qMin(j, static_cast<int>(cmdstring.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended and
        // flip the high half of crc too.
        crc ^= static_cast<std::uint8_t>(cmdstring[i]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)};
}

QByteArray WithCrc(const QByteArray& head) {
    const CrcBytes crc = Crc16(head, static_cast<int>(head.size()) - 1);
    QByteArray frame = head;
    frame.append(static_cast<char>(crc.CrcLo));
    frame.append(static_cast<char>(crc.CrcHi));
    return frame;
}

QByteArray RequestHead(std::uint8_t station, std::uint8_t function, std::uint16_t address,
                       std::uint16_t countOrValue) {
    QByteArray head(6, '\0');
    head[0] = static_cast<char>(station);
    head[1] = static_cast<char>(function);
    head[2] = static_cast<char>(address >> 8);
    head[3] = static_cast<char>(address & 0xFF);
    head[4] = static_cast<char>(countOrValue >> 8);
    head[5] = static_cast<char>(countOrValue & 0xFF);
    return head;
}

RequestFrame BuildRequestFrame(std::uint8_t station, std::uint8_t function, std::uint16_t address,
                               std::uint16_t countOrValue) {
    return WithCrc(RequestHead(station, function, address, countOrValue));
}

bool IsValidRegisterBlock(const QByteArray& data) {
    return data.size() >= 2 && data.size() <= 254 && data.size() % 2 == 0;
}

QByteArray WriteRegistersHead(std::uint8_t station, std::uint16_t start, const QByteArray& data) {
    // The assertion is gone in release builds, so the check has to come before the call, as in
    // WriteRegisters::head().
    Q_ASSERT(IsValidRegisterBlock(data));
    const auto n = std::uint16_t(data.size() / 2);
    QByteArray head = RequestHead(station, FunctionCode::kWriteRegisters, start, n);
    head.reserve(7 + data.size());
    // The byte count has one byte to fit in: 127 registers give 254, while 128 would give 256 and
    // wrap to 0.
    head.append(static_cast<char>(2 * n));
    head.append(data);
    return head;
}

QByteArray BuildWriteRegistersFrame(std::uint8_t station, std::uint16_t start,
                                    const QByteArray& data) {
    return WithCrc(WriteRegistersHead(station, start, data));
}

QString FormatHex(std::uint8_t byte) {
    QString text;
    AppendHex(text, byte);
    return text;
}

QString ShowHex(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        text.append(QLatin1Char(' '));
        AppendHex(text, static_cast<std::uint8_t>(byte));
    }
    return text;
}

QString CommandHex(const QByteArray& frame) {
    QString text;
    text.reserve(frame.size() * 3);
    for (const char byte : frame) {
        AppendHex(text, static_cast<std::uint8_t>(byte));
        text.append(QLatin1Char(' '));
    }
    return text;
}

bool HasValidCrc(const QByteArray& reply) {
    if (reply.size() < 2) return false;
    // Size minus 3 is the index of the last byte before the CRC: an eight-byte reply is summed
    // over bytes 0 to 5 and compared with bytes 6 and 7. With just two bytes nothing is summed, so
    // only FF FF passes.
    const CrcBytes crc = Crc16(reply, static_cast<int>(reply.size()) - 3);
    return static_cast<std::uint8_t>(reply[reply.size() - 2]) == crc.CrcLo &&
           static_cast<std::uint8_t>(reply[reply.size() - 1]) == crc.CrcHi;
}

QByteArray FrameFor(const QByteArray& head, FrameCheck check) {
    return check == FrameCheck::Crc ? WithCrc(head) : head;
}

bool GuardHolds(const QByteArray& frame, FrameCheck check) {
    return check == FrameCheck::Crc ? HasValidCrc(frame) : frame.size() >= 2;
}
