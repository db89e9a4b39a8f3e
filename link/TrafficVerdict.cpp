#include "TrafficVerdict.h"

#include "FunctionCode.h"
#include "ReplyLength.h"

#include <cstdint>

namespace TrafficVerdict {

namespace {

std::uint8_t At(const QByteArray& bytes, int index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

bool SameRequest(const QByteArray& request, const QByteArray& frame) {
    return request.size() >= 2 && frame.size() >= 2 && At(frame, 0) == At(request, 0) &&
           (At(frame, 1) & ~FunctionCode::kExceptionBit) == At(request, 1);
}

Piece Of(Kind kind, const QByteArray& bytes) {
    Piece piece;
    piece.kind = kind;
    piece.bytes = bytes;
    return piece;
}

Piece WholeFrame(const QByteArray& request, const QByteArray& frame) {
    if (!SameRequest(request, frame)) {
        Piece piece = Of(Kind::OtherStation, frame);
        piece.station = At(frame, 0);
        piece.askedStation = request.isEmpty() ? -1 : At(request, 0);
        piece.function = At(frame, 1);
        return piece;
    }
    if (At(frame, 1) & FunctionCode::kExceptionBit) {
        Piece piece = Of(Kind::Exception, frame);
        piece.exceptionCode = At(frame, 2);
        return piece;
    }
    return Of(Kind::Good, frame);
}

/// The bytes cut into frames by the length rules, each judged by its framing alone.
std::vector<Piece> Cut(const QByteArray& request, const QByteArray& taken, FrameCheck check) {
    std::vector<Piece> pieces;
    if (taken.isEmpty()) {
        pieces.push_back(Of(Kind::NoReply, {}));
        return pieces;
    }
    qsizetype at = 0;
    while (at < taken.size()) {
        const QByteArray rest = taken.mid(at);
        const int length = ReplyLength::FrameLength(rest, check);
        if (length > 0 && rest.size() >= length && GuardHolds(rest.left(length), check)) {
            pieces.push_back(WholeFrame(request, rest.left(length)));
            at += length;
            continue;
        }
        if (length > 0 && SameRequest(request, rest)) {
            if (rest.size() >= length) {
                pieces.push_back(Of(Kind::CrcWrong, rest.left(length)));
                at += length;
                continue;
            }
            Piece piece = Of(Kind::Short, rest);
            piece.have = int(rest.size());
            piece.length = length;
            pieces.push_back(piece);
            break;
        }
        pieces.push_back(Of(Kind::Unframed, rest));
        break;
    }
    return pieces;
}

}  // namespace

std::vector<Piece> Judge(const QByteArray& request, const QByteArray& taken,
                         const CheckedReply& checked, FrameCheck check) {
    std::vector<Piece> pieces = Cut(request, taken, check);
    // Judged as every read judges it: what follows the other stations' frames must be the
    // whole answer and nothing more.
    if (checked.answered()) return pieces;
    for (Piece& piece : pieces) {
        if (piece.kind != Kind::Good && piece.kind != Kind::Exception) continue;
        piece.kind = Kind::Mismatch;
        piece.refusal = checked.kind;
        if (checked.kind == CheckedReply::Kind::WrongCount && request.size() >= 6 &&
            piece.bytes.size() >= 3) {
            piece.byteCount = At(piece.bytes, 2);
            piece.askedBytes = 2 * (At(request, 4) << 8 | At(request, 5));
        }
    }
    return pieces;
}

std::vector<Piece> JudgeDropped(const QByteArray& previousRequest, const QByteArray& bytes,
                                std::optional<qint64> lateMs, FrameCheck check) {
    std::vector<Piece> pieces = Cut(previousRequest, bytes, check);
    for (Piece& piece : pieces) {
        piece.dropped = true;
        if (previousRequest.isEmpty()) {
            piece.unasked = true;
            continue;
        }
        if (piece.kind == Kind::Good || piece.kind == Kind::Exception) {
            piece.kind = Kind::Late;
            piece.lateMs = lateMs.value_or(-1);
        }
    }
    return pieces;
}

}  // namespace TrafficVerdict
