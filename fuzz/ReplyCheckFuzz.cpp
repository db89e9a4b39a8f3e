// The one reply check every read and write makes: a request of the recorder's kind, a second
// one, and bytes that are either the fuzzer's own or a reply made for the first request and
// then cut, garbled or lengthened.
#include "Frames.h"
#include "FuzzCheck.h"
#include "ReplyCheck.h"
#include "ReplyLength.h"
#include "ReplyTexts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

using Kind = CheckedReply::Kind;

QByteArray Bytes(FuzzedDataProvider& input, std::size_t count) {
    return QByteArray::fromStdString(input.ConsumeBytesAsString(count));
}

// A whole reply the recorder could give to the request: its registers, its echo or an
// exception, with a good CRC.
QByteArray ReplyFor(const QByteArray& request, FuzzedDataProvider& input) {
    const std::uint8_t function = std::uint8_t(request[1]);
    if (input.ConsumeBool()) {
        return WithCrc(request.left(1) + char(function | 0x80) +
                       char(input.ConsumeIntegral<std::uint8_t>()));
    }
    if (function == 3 || function == 4) {
        const int count = std::uint8_t(request[4]) << 8 | std::uint8_t(request[5]);
        const int bytes = std::min(2 * count, 255);
        QByteArray data = Bytes(input, std::size_t(bytes));
        data.resize(bytes, '\0');
        return WithCrc(request.left(2) + char(bytes) + data);
    }
    return WithCrc(request.left(6));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QByteArray request = WithCrc(Bytes(input, 6));
    const QByteArray other = WithCrc(Bytes(input, 6));
    if (request.size() < 8 || other.size() < 8) return 0;

    QByteArray reply;
    if (input.ConsumeBool()) {
        reply = ReplyFor(request, input);
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
                reply.chop(input.ConsumeIntegralInRange<qsizetype>(0, reply.size()));
                break;
            case 1:
                reply[input.ConsumeIntegralInRange<qsizetype>(0, reply.size() - 1)] ^=
                    char(input.ConsumeIntegralInRange(1, 255));
                break;
            case 2:
                reply += Bytes(input, input.ConsumeIntegralInRange<std::size_t>(1, 8));
                break;
            default:
                break;
        }
    } else {
        reply = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    }

    const CheckedReply checked = CheckReply(request, reply);
    FUZZ_EXPECT(checked.answered() == ReasonText(checked).isEmpty(), FuzzHex(reply));
    FUZZ_EXPECT(!(checked.answered() && checked.mismatched()), FuzzHex(reply));
    const std::uint8_t function = std::uint8_t(request[1]);
    const bool known =
        function == 3 || function == 4 || function == 5 || function == 6 || function == 16;
    FUZZ_EXPECT(known == (checked.kind != Kind::NotARequest), FuzzHex(request));
    if (known) FUZZ_EXPECT(reply.isEmpty() == (checked.kind == Kind::NoReply), FuzzHex(reply));

    // An answer is a whole frame by the length rules that end a transaction early, and
    // nothing after it; so the early end never cuts a reply the check would take.
    if (checked.answered()) {
        FUZZ_EXPECT(ReplyLength::StartsWithWholeReply(request, reply) &&
                        ReplyLength::FrameLength(reply) == reply.size() && HasValidCrc(reply),
                    FuzzHex(reply));
    }
    switch (checked.kind) {
        case Kind::Registers: {
            const int count = std::uint8_t(request[4]) << 8 | std::uint8_t(request[5]);
            FUZZ_EXPECT(checked.data.size() == 2 * count && reply.mid(3, 2 * count) == checked.data,
                        FuzzHex(reply));
            for (int i = 0; i <= count; ++i) {
                const std::uint16_t expected =
                    i < count ? std::uint16_t(std::uint8_t(checked.data[2 * i]) << 8 |
                                              std::uint8_t(checked.data[2 * i + 1]))
                              : 0;
                FUZZ_EXPECT(checked.registerAt(i) == expected, FuzzHex(reply));
            }
            break;
        }
        case Kind::Echo:
            FUZZ_EXPECT(reply == request.left(8), FuzzHex(reply));
            break;
        case Kind::Exception:
            FUZZ_EXPECT(reply.size() == 5 && std::uint8_t(reply[1]) == (function | 0x80) &&
                            checked.exceptionCode == std::uint8_t(reply[2]),
                        FuzzHex(reply));
            break;
        default:
            break;
    }
    FUZZ_EXPECT(Acknowledges(request, reply) == (checked.kind == Kind::Echo), FuzzHex(reply));

    // A gateway hands over the same frame without its CRC: one whole frame with a good CRC is
    // judged alike both ways, and its registers are the same.
    if (HasValidCrc(reply) && ReplyLength::FrameLength(reply) == reply.size()) {
        const CheckedReply pdu = CheckReply(request, reply.chopped(2), FrameCheck::Line);
        FUZZ_EXPECT(pdu.kind == checked.kind && pdu.data == checked.data &&
                        pdu.exceptionCode == checked.exceptionCode,
                    FuzzHex(reply));
    }

    // Requests alike take the same replies.
    FUZZ_EXPECT(RepliesAlike(request, other) == RepliesAlike(other, request),
                FuzzHex(request) + QStringLiteral(" / ") + FuzzHex(other));
    if (known) FUZZ_EXPECT(RepliesAlike(request, request), FuzzHex(request));
    if (RepliesAlike(request, other)) {
        FUZZ_EXPECT(CheckReply(other, reply).answered() == checked.answered(),
                    FuzzHex(request) + QStringLiteral(" / ") + FuzzHex(other) +
                        QStringLiteral(": ") + FuzzHex(reply));
    }
    return 0;
}
