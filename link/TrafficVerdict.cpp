/*
 * Walks a reply's bytes front to back and turns them into consecutive pieces, each with a verdict.
 * Taken or Dropped sets up a Cutter, and each call to next has cut find the piece's end and judge
 * its framing, then revises that verdict by what is known of the whole transaction. Judge and
 * JudgeDropped run the same loop to the end and return the pieces with their bytes.
 */
#include "TrafficVerdict.h"

#include "FunctionCode.h"
#include "ReplyLength.h"

#include <cstdint>

namespace TrafficVerdict {

namespace {

// Plain char may be signed: without the cast a byte 0x83 could read as -125 and fail the
// comparisons and bit tests. The index is not checked, so callers test the size first.
std::uint8_t At(const char* bytes, qsizetype index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

// The exception bit is masked off the frame's function only, so a request 01 03 matches both 01 03
// and its exception reply 01 83. An empty request matches nothing.
bool SameRequest(const QByteArray& request, const char* frame, qsizetype size) {
    return request.size() >= 2 && size >= 2 && At(frame, 0) == At(request.constData(), 0) &&
           (At(frame, 1) & ~FunctionCode::kExceptionBit) == At(request.constData(), 1);
}

// A view of part of the bytes, as the length rules and the guard take them: no copy.
QByteArray Part(const char* bytes, qsizetype size) {
    return QByteArray::fromRawData(bytes, size);
}

// Reads up to byte 2 unchecked, so it is called only once the length and the guard have proved the
// frame whole.
void WholeFrame(const QByteArray& request, const char* frame, qsizetype size, Verdict& verdict) {
    if (!SameRequest(request, frame, size)) {
        verdict.kind = Kind::OtherStation;
        verdict.station = At(frame, 0);
        verdict.askedStation = request.isEmpty() ? -1 : At(request.constData(), 0);
        verdict.function = At(frame, 1);
        return;
    }
    if (At(frame, 1) & FunctionCode::kExceptionBit) {
        verdict.kind = Kind::Exception;
        verdict.exceptionCode = At(frame, 2);
        return;
    }
    verdict.kind = Kind::Good;
}

}  // namespace

Cutter Cutter::Taken(const QByteArray& request, const QByteArray& taken,
                     const CheckedReply& checked, FrameCheck check) {
    Cutter cutter(request, taken, check);
    cutter.answered_ = checked.answered();
    cutter.refusal_ = checked.kind;
    return cutter;
}

Cutter Cutter::Dropped(const QByteArray& previousRequest, const QByteArray& bytes,
                       std::optional<qint64> lateMs, FrameCheck check) {
    Cutter cutter(previousRequest, bytes, check);
    cutter.dropped_ = true;
    cutter.lateMs_ = lateMs.value_or(-1);
    return cutter;
}

// The next frame by the length rules, judged by its framing alone.
void Cutter::cut(Verdict& verdict, Span& span) {
    // Only the first call can get here; setting done_ makes empty input give exactly one piece.
    if (bytes_.isEmpty()) {
        verdict.kind = Kind::NoReply;
        span = {0, 0};
        done_ = true;
        return;
    }
    const char* rest = bytes_.constData() + at_;
    const qsizetype left = bytes_.size() - at_;
    const int length = ReplyLength::FrameLength(Part(rest, left), check_);
    span.at = at_;
    // The guard is tried first, for a frame from any station. A failed guard or a missing tail is
    // blamed on the reply only if the first two bytes match the request: with a length of 7 and 5
    // bytes left, the piece is Short with have 5. Otherwise no boundary can be trusted, and the
    // rest becomes one Unframed piece.
    if (length > 0 && left >= length && GuardHolds(Part(rest, length), check_)) {
        WholeFrame(request_, rest, length, verdict);
        span.size = length;
    } else if (length > 0 && SameRequest(request_, rest, left) && left >= length) {
        verdict.kind = Kind::CrcWrong;
        span.size = length;
    } else if (length > 0 && SameRequest(request_, rest, left)) {
        verdict.kind = Kind::Short;
        verdict.have = int(left);
        verdict.length = length;
        span.size = left;
    } else {
        verdict.kind = Kind::Unframed;
        span.size = left;
    }
    // Every branch takes at least one byte here, so the pieces adjoin without gaps and the loop
    // ends.
    at_ += span.size;
    done_ = at_ >= bytes_.size();
}

bool Cutter::next(Verdict& verdict, Span& span) {
    if (done_) return false;
    verdict = Verdict();
    cut(verdict, span);
    const bool answer = verdict.kind == Kind::Good || verdict.kind == Kind::Exception;
    if (dropped_) {
        verdict.dropped = true;
        if (request_.isEmpty()) {
            verdict.unasked = true;
        } else if (answer) {
            // Only a complete reply turns Late; a damaged or short piece keeps its kind and is
            // just marked dropped.
            verdict.kind = Kind::Late;
            verdict.lateMs = lateMs_;
        }
    } else if (!answered_ && answer) {
        // Judged as every read judges it: what follows the other stations' frames must be
        // the whole answer and nothing more.
        verdict.kind = Kind::Mismatch;
        verdict.refusal = refusal_;
        // The sizes guard the reads of request bytes 4 and 5 and reply byte 2. A request for 2
        // registers (00 02) gives askedBytes 4, against a byteCount of perhaps 2.
        if (refusal_ == CheckedReply::Kind::WrongCount && request_.size() >= 6 && span.size >= 3) {
            const char* piece = bytes_.constData() + span.at;
            verdict.byteCount = At(piece, 2);
            verdict.askedBytes =
                2 * (At(request_.constData(), 4) << 8 | At(request_.constData(), 5));
        }
    }
    return true;
}

namespace {

std::vector<Piece> Collected(Cutter cutter, const QByteArray& bytes) {
    std::vector<Piece> pieces;
    Piece piece;
    Span span;
    while (cutter.next(piece, span)) {
        // next resets only the Verdict part of the piece, so bytes is set anew on each round.
        piece.bytes = bytes.mid(span.at, span.size);
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

std::vector<Piece> Judge(const QByteArray& request, const QByteArray& taken,
                         const CheckedReply& checked, FrameCheck check) {
    return Collected(Cutter::Taken(request, taken, checked, check), taken);
}

std::vector<Piece> JudgeDropped(const QByteArray& previousRequest, const QByteArray& bytes,
                                std::optional<qint64> lateMs, FrameCheck check) {
    return Collected(Cutter::Dropped(previousRequest, bytes, lateMs, check), bytes);
}

}  // namespace TrafficVerdict
