// The reply-length rules that end a transaction early: a request of the recorder's kind and
// whatever bytes came back, taken in as they arrive, one more at a time.
#include "Frames.h"
#include "FuzzCheck.h"
#include "ReplyLength.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    // Four bytes of line rate, six of request (station, function, address, count), the rest
    // is the reply.
    const qint32 rate = qint32(quint32(data[0]) << 24 | quint32(data[1]) << 16 |
                               quint32(data[2]) << 8 | quint32(data[3]));
    const QByteArray request = WithCrc(QByteArray(reinterpret_cast<const char*>(data) + 4, 6));
    const QByteArray reply(reinterpret_cast<const char*>(data) + 10, qsizetype(size - 10));

    // 3.5 characters of 10 bits, rounded up to whole milliseconds.
    const int quiet = ReplyLength::QuietMs(rate);
    FUZZ_EXPECT(quiet >= 1, QString::number(rate));
    if (rate > 0) {
        FUZZ_EXPECT(qint64(quiet) * rate >= 35000 && qint64(quiet - 1) * rate < 35000,
                    QString::number(rate));
    }

    // The length, once told, never changes as more bytes come; the whole reply, once in,
    // stays in; a reply to the request is never also a foreign frame.
    int toldLength = ReplyLength::kNotYet;
    bool whole = false;
    for (qsizetype k = 0; k <= reply.size(); ++k) {
        const QByteArray in = reply.left(k);
        const int length = ReplyLength::FrameLength(in);
        if (toldLength != ReplyLength::kNotYet) {
            FUZZ_EXPECT(length == toldLength, FuzzHex(in));
        }
        toldLength = length;
        FUZZ_EXPECT(length == ReplyLength::kUnknown || length >= ReplyLength::kNotYet, FuzzHex(in));

        const bool nowWhole = ReplyLength::StartsWithWholeReply(request, in);
        FUZZ_EXPECT(!whole || nowWhole, FuzzHex(in));
        whole = nowWhole;
        const int foreign = ReplyLength::ForeignFrameLength(request, in);
        FUZZ_EXPECT(!(whole && foreign > 0), FuzzHex(in));
        if (whole) {
            FUZZ_EXPECT(length > 0 && length <= k && HasValidCrc(in.left(length)), FuzzHex(in));
            FUZZ_EXPECT(in[0] == request[0] && (in[1] & 0x7F) == request[1], FuzzHex(in));
        }
        if (foreign > 0) {
            FUZZ_EXPECT(foreign == length && HasValidCrc(in.left(foreign)), FuzzHex(in));
        }
    }
    return 0;
}
