#include "TrafficLog.h"

#include <utility>

// The clock is read in UTC, which costs no time-zone lookup inside the transaction; the
// line shows local time.
TrafficLog::TrafficLog(Now now, QObject* parent)
    : QObject(parent),
      now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTimeUtc(); })) {}

void TrafficLog::add(const QDateTime& time, TrafficLine::Direction direction, QByteArrayView bytes,
                     const TrafficVerdict::Verdict* verdict) {
    QByteArray& framing =
        direction == TrafficLine::Direction::Sent ? sentFraming_ : receivedFraming_;
    if (!paused_) emit lineAdded(lines_.push(time, direction, bytes, verdict, framing));
    // The header went with its line (copied); the buffer is kept for the next one.
    if (!framing.isEmpty()) framing.truncate(0);
}

// Only the pieces' bytes and their verdicts, kinds with their numbers, go into the ring here,
// while the transaction waits: the words, the hex and the layout come when a row is drawn.
void TrafficLog::addPieces(TrafficVerdict::Cutter pieces, const QByteArray& bytes,
                           TrafficLine::Direction direction, PieceCounts* counted) {
    const QDateTime time = now_();
    TrafficVerdict::Verdict verdict;
    TrafficVerdict::Span span;
    while (pieces.next(verdict, span)) {
        if (counted) counted->add(verdict.kind);
        add(time, direction, QByteArrayView(bytes).sliced(span.at, span.size), &verdict);
    }
}

void TrafficLog::PieceCounts::add(TrafficVerdict::Kind kind) {
    using TrafficVerdict::Kind;
    switch (kind) {
        case Kind::Good:
            ++good;
            break;
        case Kind::Exception:
            ++exceptions;
            break;
        case Kind::CrcWrong:
            ++crcErrors;
            break;
        case Kind::Mismatch:
            mismatched = true;
            break;
        case Kind::Late:
            late = true;
            break;
        default:
            break;
    }
}

void TrafficLog::discarded(const QByteArray& bytes, FrameCheck check) {
    addPieces(TrafficVerdict::Cutter::Dropped(lastRequest_, bytes, std::nullopt, check), bytes,
              TrafficLine::Direction::Dropped, nullptr);
    emit changed();
}

void TrafficLog::arrivedLate(const QByteArray& request, const QByteArray& bytes, qint64 lateMs,
                             FrameCheck check) {
    PieceCounts counted;
    addPieces(
        TrafficVerdict::Cutter::Dropped(
            request, bytes, lateMs >= 0 ? std::optional<qint64>(lateMs) : std::nullopt, check),
        bytes, TrafficLine::Direction::Dropped, &counted);
    if (counted.late) ++counts_.late;
    emit changed();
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
    add(now_(), TrafficLine::Direction::Dropped, bytes, &refusal);
    emit changed();
}

void TrafficLog::sent(const QByteArray& frame) {
    lastRequest_ = frame;
    ++counts_.requests;
    add(now_(), TrafficLine::Direction::Sent, frame, nullptr);
    emit changed();
}

void TrafficLog::taken(const QByteArray& request, const QByteArray& bytes,
                       const CheckedReply& checked, FrameCheck check) {
    PieceCounts counted;
    addPieces(TrafficVerdict::Cutter::Taken(request, bytes, checked, check), bytes,
              TrafficLine::Direction::Received, &counted);
    counts_.good += counted.good;
    counts_.exceptions += counted.exceptions;
    counts_.crcErrors += counted.crcErrors;
    // One reply that does not answer its request counts once, however it is cut.
    if (counted.mismatched) ++counts_.mismatches;
    const bool answered = counted.good + counted.exceptions + counted.crcErrors > 0;
    if (!answered && !counted.mismatched) ++counts_.timeouts;
    emit changed();
}

void TrafficLog::clear() {
    lines_.clear();
    counts_ = {};
    emit cleared();
    emit changed();
}
