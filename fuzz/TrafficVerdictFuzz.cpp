// The traffic monitor's verdicts on the bytes taken for a request and on bytes dropped
// before the next one.
#include "Frames.h"
#include "FuzzCheck.h"
#include "ReplyCheck.h"
#include "ReplyLength.h"
#include "ReplyTexts.h"
#include "TrafficLog.h"
#include "TrafficTexts.h"
#include "TrafficVerdict.h"

#include <cstddef>
#include <cstdint>

namespace {

using TrafficVerdict::Kind;
using TrafficVerdict::Piece;

// Every byte in exactly one piece, in order, and each piece what its verdict says.
void ExpectPieces(const QByteArray& request, const QByteArray& bytes,
                  const std::vector<Piece>& pieces, bool dropped) {
    FUZZ_EXPECT(!pieces.empty(), FuzzHex(bytes));
    if (bytes.isEmpty()) {
        FUZZ_EXPECT(pieces.size() == 1 && pieces[0].kind == Kind::NoReply, FuzzHex(bytes));
        return;
    }
    QByteArray joined;
    int answers = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        FUZZ_EXPECT(!piece.bytes.isEmpty() && !VerdictText(piece).isEmpty(), FuzzHex(bytes));
        FUZZ_EXPECT(piece.dropped == dropped, FuzzHex(bytes));
        joined += piece.bytes;
        const bool last = i + 1 == pieces.size();
        switch (piece.kind) {
            case Kind::Good:
            case Kind::Exception:
                // The monitor calls good only what the reads take.
                ++answers;
                FUZZ_EXPECT(!dropped, FuzzHex(bytes));
                FUZZ_EXPECT(CheckReply(request, piece.bytes).answered(), FuzzHex(bytes));
                FUZZ_EXPECT(((piece.bytes[1] & 0x80) != 0) == (piece.kind == Kind::Exception),
                            FuzzHex(bytes));
                [[fallthrough]];
            case Kind::Late:
            case Kind::Mismatch:
                // Late only among bytes dropped, a mismatch only among bytes taken.
                FUZZ_EXPECT(piece.kind != Kind::Late || dropped, FuzzHex(bytes));
                FUZZ_EXPECT(piece.kind != Kind::Mismatch || !dropped, FuzzHex(bytes));
                FUZZ_EXPECT(ReplyLength::StartsWithWholeReply(request, piece.bytes) &&
                                ReplyLength::FrameLength(piece.bytes) == piece.bytes.size(),
                            FuzzHex(bytes));
                break;
            case Kind::OtherStation:
                FUZZ_EXPECT(
                    ReplyLength::ForeignFrameLength(request, piece.bytes) == piece.bytes.size(),
                    FuzzHex(bytes));
                break;
            case Kind::CrcWrong:
                FUZZ_EXPECT(!HasValidCrc(piece.bytes) &&
                                ReplyLength::FrameLength(piece.bytes) == piece.bytes.size(),
                            FuzzHex(bytes));
                break;
            case Kind::Short:
            case Kind::Unframed:
                FUZZ_EXPECT(last, FuzzHex(bytes));
                break;
            case Kind::NoReply:
            case Kind::Refused:
                // Nothing came is a piece of no bytes; only a line refuses what it carries.
                FUZZ_EXPECT(false, FuzzHex(bytes));
        }
    }
    FUZZ_EXPECT(joined == bytes, FuzzHex(bytes));
    // One answer at most, and the reads take what follows the other stations' frames.
    FUZZ_EXPECT(answers <= 1, FuzzHex(bytes));
    if (answers == 1) {
        QByteArray own = bytes;
        while (const int length = ReplyLength::ForeignFrameLength(request, own))
            own.remove(0, length);
        FUZZ_EXPECT(CheckReply(request, own).answered(), FuzzHex(bytes));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    // A flag byte, six bytes of request, the rest as the bytes that came back. The flag's
    // low bit leaves the request out: bytes that came when nothing was asked.
    const bool noRequest = data[0] & 1;
    const QByteArray request =
        noRequest ? QByteArray() : WithCrc(QByteArray(reinterpret_cast<const char*>(data) + 1, 6));
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 7, qsizetype(size - 7));

    // The engine's judgement of the bytes, as it hands it to the traffic log.
    const CheckedReply checked =
        CheckReply(request, ReplyLength::WithoutForeignFrames(request, bytes));
    ExpectPieces(request, bytes, TrafficVerdict::Judge(request, bytes, checked), false);
    ExpectPieces(request, bytes, TrafficVerdict::JudgeDropped(request, bytes), true);
    for (const Piece& piece : TrafficVerdict::Judge(request, bytes, checked)) {
        if (piece.kind == Kind::Exception) (void)ExceptionName(piece.bytes[2]);
    }

    // The traffic log lists the same pieces, a line each, with their own bytes.
    TrafficLog log([] { return QDateTime(); });
    log.taken(request, bytes, checked, FrameCheck::Crc);
    const std::vector<Piece> pieces = TrafficVerdict::Judge(request, bytes, checked);
    FUZZ_EXPECT(log.lines().size() == pieces.size(), FuzzHex(bytes));
    for (std::size_t i = 0; i < pieces.size() && i < log.lines().size(); ++i) {
        const TrafficLine& line = log.lines()[i];
        FUZZ_EXPECT(line.bytes == pieces[i].bytes && line.verdict &&
                        VerdictText(*line.verdict) == VerdictText(pieces[i]),
                    FuzzHex(bytes));
    }
    return 0;
}
