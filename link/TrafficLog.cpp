#include "TrafficLog.h"

#include <utility>

// The clock is read in UTC, which costs no time-zone lookup inside the transaction; the
// line shows local time.
TrafficLog::TrafficLog(Now now, QObject* parent)
    : QObject(parent),
      now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTimeUtc(); })) {}

void TrafficLog::add(TrafficLine::Direction direction, const QByteArray& bytes,
                     const std::optional<TrafficVerdict::Verdict>& verdict) {
    QByteArray& framing =
        direction == TrafficLine::Direction::Sent ? sentFraming_ : receivedFraming_;
    const QByteArray header = std::exchange(framing, QByteArray());
    if (paused_) return;
    emit lineAdded(lines_.push(now_(), direction, bytes, verdict, header));
}

void TrafficLog::discarded(const QByteArray& bytes, FrameCheck check) {
    for (const TrafficVerdict::Piece& piece :
         TrafficVerdict::JudgeDropped(lastRequest_, bytes, std::nullopt, check))
        add(TrafficLine::Direction::Dropped, piece.bytes, piece);
}

void TrafficLog::arrivedLate(const QByteArray& request, const QByteArray& bytes, qint64 lateMs,
                             FrameCheck check) {
    bool late = false;
    for (const TrafficVerdict::Piece& piece : TrafficVerdict::JudgeDropped(
             request, bytes, lateMs >= 0 ? std::optional<qint64>(lateMs) : std::nullopt, check)) {
        late = late || piece.kind == TrafficVerdict::Kind::Late;
        add(TrafficLine::Direction::Dropped, piece.bytes, piece);
    }
    if (late) {
        ++counts_.late;
        emit countsChanged();
    }
}

void TrafficLog::framed(bool sent, const QByteArray& header) {
    (sent ? sentFraming_ : receivedFraming_) += header;
}

void TrafficLog::refused(const QByteArray& bytes, const LineRefusal& why) {
    ++counts_.mismatches;
    receivedFraming_.clear();
    TrafficVerdict::Verdict refusal;
    refusal.kind = TrafficVerdict::Kind::Refused;
    refusal.dropped = true;
    refusal.why = why;
    add(TrafficLine::Direction::Dropped, bytes, refusal);
    emit countsChanged();
}

void TrafficLog::sent(const QByteArray& frame) {
    lastRequest_ = frame;
    ++counts_.requests;
    add(TrafficLine::Direction::Sent, frame, std::nullopt);
    emit countsChanged();
}

void TrafficLog::taken(const QByteArray& request, const QByteArray& bytes,
                       const CheckedReply& checked, FrameCheck check) {
    using TrafficVerdict::Kind;
    bool answered = false;
    bool mismatched = false;
    for (const TrafficVerdict::Piece& piece :
         TrafficVerdict::Judge(request, bytes, checked, check)) {
        switch (piece.kind) {
            case Kind::Good:
                ++counts_.good;
                answered = true;
                break;
            case Kind::Exception:
                ++counts_.exceptions;
                answered = true;
                break;
            case Kind::CrcWrong:
                ++counts_.crcErrors;
                answered = true;
                break;
            case Kind::Mismatch:
                mismatched = true;
                break;
            default:
                break;
        }
        add(TrafficLine::Direction::Received, piece.bytes, piece);
    }
    // One reply that does not answer its request counts once, however it is cut.
    if (mismatched) ++counts_.mismatches;
    if (!answered && !mismatched) ++counts_.timeouts;
    emit countsChanged();
}

void TrafficLog::clear() {
    lines_.clear();
    counts_ = {};
    emit cleared();
    emit countsChanged();
}
