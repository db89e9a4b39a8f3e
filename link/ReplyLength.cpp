#include "ReplyLength.h"

#include "Frames.h"
#include "FunctionCode.h"

#include <cstdint>

namespace ReplyLength {

namespace {

std::uint8_t At(const QByteArray& bytes, int index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

/// A frame of the rules' length whose guard holds at the start of the bytes: its length, or 0.
int WholeFrame(const QByteArray& bytes, FrameCheck check) {
    const int length = FrameLength(bytes, check);
    if (length <= 0 || bytes.size() < length) return 0;
    return GuardHolds(bytes.left(length), check) ? length : 0;
}

bool Answers(const QByteArray& request, const QByteArray& frame) {
    if (request.size() < 2) return false;
    const std::uint8_t function = At(frame, 1) & ~FunctionCode::kExceptionBit;
    return At(frame, 0) == At(request, 0) && function == At(request, 1);
}

}  // namespace

int FrameLength(const QByteArray& bytes, FrameCheck check) {
    if (bytes.size() < 2) return kNotYet;
    const std::uint8_t function = At(bytes, 1);
    const int guard = GuardBytes(check);
    if (function & FunctionCode::kExceptionBit) return 3 + guard;
    switch (function) {
        case FunctionCode::kReadHoldingRegisters:
        case FunctionCode::kReadInputRegisters:
            if (bytes.size() < 3) return kNotYet;
            return 3 + guard + At(bytes, 2);
        case FunctionCode::kWriteCoil:
        case FunctionCode::kWriteRegister:
        case FunctionCode::kWriteRegisters:
            return 6 + guard;
        default:
            return kUnknown;
    }
}

bool StartsWithWholeReply(const QByteArray& request, const QByteArray& bytes, FrameCheck check) {
    const int length = WholeFrame(bytes, check);
    return length > 0 && Answers(request, bytes);
}

int ForeignFrameLength(const QByteArray& request, const QByteArray& bytes, FrameCheck check) {
    const int length = WholeFrame(bytes, check);
    return length > 0 && !Answers(request, bytes) ? length : 0;
}

QByteArray WithoutForeignFrames(const QByteArray& request, QByteArray bytes, FrameCheck check) {
    while (const int length = ForeignFrameLength(request, bytes, check))
        bytes.remove(0, length);
    return bytes;
}

int QuietMs(qint32 baudRate) {
    if (baudRate <= 0) return 1;
    // 35 bit times in whole milliseconds, rounded up.
    return int((qint64(35) * 1000 + baudRate - 1) / baudRate);
}

}  // namespace ReplyLength
