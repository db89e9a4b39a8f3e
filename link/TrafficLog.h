#pragma once

#include "SerialPort.h"
#include "TrafficLines.h"
#include "TrafficObserver.h"
#include "TrafficVerdict.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

/// The monitor's counts, kept apart.
struct TrafficCounts {
    qint64 requests = 0;
    qint64 good = 0;
    qint64 timeouts = 0;  ///< no whole answer in time: nothing, a short reply, or only others'
    qint64 crcErrors = 0;
    qint64 exceptions = 0;
    qint64 mismatches = 0;  ///< a frame from the station asked that does not answer the request
    qint64 late = 0;        ///< replies that came after their request's limit, dropped
};

/// Every frame on the line with its verdict, for the traffic monitor. It holds at most
/// kMaxLines lines, dropping the oldest, so a day of polling does not grow it without end.
class TrafficLog : public QObject, public TrafficObserver, public LineFramingObserver {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5000;
    using Now = std::function<QDateTime()>;

    explicit TrafficLog(Now now = {}, QObject* parent = nullptr);

    void discarded(const QByteArray& bytes, FrameCheck check) override;
    void arrivedLate(const QByteArray& request, const QByteArray& bytes, qint64 lateMs,
                     FrameCheck check) override;
    void sent(const QByteArray& frame) override;
    void taken(const QByteArray& request, const QByteArray& bytes, const CheckedReply& checked,
               FrameCheck check) override;
    /// The header goes with the next line of its direction.
    void framed(bool sent, const QByteArray& header) override;
    /// A line of its own, counted as a reply that does not answer its request.
    void refused(const QByteArray& bytes, const LineRefusal& why) override;

    const TrafficLines& lines() const { return lines_; }
    const TrafficCounts& counts() const { return counts_; }

    /// While paused no line is added; the counts go on.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    /// Empties the list and sets the counts to 0.
    void clear();

signals:
    void lineAdded(const TrafficLine& line);
    /// Lines came or the counts changed: once for all a frame or a reply brought.
    void changed();
    void cleared();

private:
    /// What the pieces of one reply add to the counts.
    struct PieceCounts {
        qint64 good = 0;
        qint64 exceptions = 0;
        qint64 crcErrors = 0;
        bool mismatched = false;
        bool late = false;
        void add(TrafficVerdict::Kind kind);
    };

    void add(const QDateTime& time, TrafficLine::Direction direction, QByteArrayView bytes,
             const TrafficVerdict::Verdict* verdict);
    void addPieces(TrafficVerdict::Cutter pieces, const QByteArray& bytes,
                   TrafficLine::Direction direction, PieceCounts* counted);

    Now now_;
    TrafficLines lines_{kMaxLines};
    TrafficCounts counts_;
    QByteArray lastRequest_;
    QByteArray sentFraming_;
    QByteArray receivedFraming_;
    bool paused_ = false;
};
