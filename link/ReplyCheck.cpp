#include "ReplyCheck.h"

#include "Frames.h"
#include "FunctionCode.h"

namespace {

std::uint8_t At(const QByteArray& bytes, int index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

CheckedReply Outcome(CheckedReply::Kind kind) {
    CheckedReply reply;
    reply.kind = kind;
    return reply;
}

/// A frame of length bytes at the start of reply: short, garbled, followed by more, or whole.
CheckedReply::Kind FrameOf(const QByteArray& reply, int length, CheckedReply::Kind whole,
                           FrameCheck check) {
    if (reply.size() < length) return CheckedReply::Kind::Short;
    if (!GuardHolds(reply.left(length), check)) return CheckedReply::Kind::CrcWrong;
    return reply.size() > length ? CheckedReply::Kind::ExtraBytes : whole;
}

CheckedReply Judged(const QByteArray& request, const QByteArray& reply, FrameCheck check) {
    using Kind = CheckedReply::Kind;
    if (request.size() < 6) return Outcome(Kind::NotARequest);
    const std::uint8_t function = At(request, 1);
    if (!FunctionCode::IsAnswered(function)) return Outcome(Kind::NotARequest);
    const bool read = FunctionCode::IsRead(function);
    const int guard = GuardBytes(check);
    if (reply.isEmpty()) return Outcome(Kind::NoReply);
    if (At(reply, 0) != At(request, 0)) return Outcome(Kind::OtherStation);
    if (reply.size() < 2) return Outcome(Kind::Short);

    if (At(reply, 1) == (function | FunctionCode::kExceptionBit)) {
        CheckedReply outcome = Outcome(FrameOf(reply, 3 + guard, Kind::Exception, check));
        if (outcome.kind == Kind::Exception) outcome.exceptionCode = At(reply, 2);
        return outcome;
    }
    if (At(reply, 1) != function) return Outcome(Kind::OtherFunction);

    if (read) {
        if (reply.size() < 3) return Outcome(Kind::Short);
        const int byteCount = At(reply, 2);
        CheckedReply outcome =
            Outcome(FrameOf(reply, 3 + guard + byteCount, Kind::Registers, check));
        // Judged on its own length first, so that a garbled count reads as garbled.
        if (outcome.kind == Kind::Short || outcome.kind == Kind::CrcWrong) return outcome;
        const int asked = 2 * (At(request, 4) << 8 | At(request, 5));
        if (byteCount != asked) return Outcome(Kind::WrongCount);
        if (outcome.kind == Kind::Registers) outcome.data = reply.mid(3, byteCount);
        return outcome;
    }

    const Kind kind = FrameOf(reply, 6 + guard, Kind::Echo, check);
    if (kind == Kind::Short || kind == Kind::CrcWrong) return Outcome(kind);
    if (reply.left(6) != request.left(6)) return Outcome(Kind::WrongEcho);
    return Outcome(kind);
}

}  // namespace

std::uint16_t CheckedReply::registerAt(int index) const {
    if (index < 0 || data.size() < 2 * index + 2) return 0;
    return std::uint16_t(At(data, 2 * index) << 8 | At(data, 2 * index + 1));
}

bool RepliesAlike(const QByteArray& request, const QByteArray& other) {
    if (request.size() < 6 || other.size() < 6) return false;
    const std::uint8_t function = At(request, 1);
    if (FunctionCode::IsRead(function)) {
        return At(other, 0) == At(request, 0) && At(other, 1) == function &&
               At(other, 4) == At(request, 4) && At(other, 5) == At(request, 5);
    }
    return request.left(6) == other.left(6);
}

bool Acknowledges(const QByteArray& write, const QByteArray& reply) {
    return CheckReply(write, reply).kind == CheckedReply::Kind::Echo;
}

bool Acknowledges(const ModbusRequest& write, const QByteArray& reply) {
    return Acknowledges(HeadOf(write), reply);
}

CheckedReply CheckReply(const QByteArray& request, const QByteArray& reply, FrameCheck check) {
    CheckedReply checked = Judged(request, reply, check);
    checked.intact = GuardHolds(reply, check);
    return checked;
}

CheckedReply CheckReply(const ModbusRequest& request, const QByteArray& reply, FrameCheck check) {
    return CheckReply(HeadOf(request), reply, check);
}

int RegisterValue(std::uint16_t raw) {
    if (raw == 0xFFFF) return 0;
    if (raw > 40000) return int(raw) - 65536;
    return raw;
}
