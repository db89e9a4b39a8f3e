#pragma once

#include "Alarm.h"
#include "AlarmLimits.h"
#include "AlarmReading.h"
#include "PointMachine.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

struct LiveValues;
struct Record;

/// What one read changed: the raises and clears it made, and the points whose shown state
/// is another now (the window's colours, the broker's retained state).
struct AlarmOutcome {
    std::vector<AlarmEvent> events;
    std::vector<PointChange> changes;

    bool empty() const { return events.empty() && changes.empty(); }
};

/// The one alarm rule set: the limits applied to every read of the stations they name, so a
/// value raises the same alarm in the window, the command line and the collector. One
/// evaluator serves one line, since a station's address names one recorder on one line; it
/// belongs to the thread that feeds it.
///
/// A point starts Unknown and shows a state only once a value tells it: it raises an alarm
/// after its delay of reads outside, and shows Inside (which the broker takes as "cleared")
/// only after a value inside by the hysteresis, so a start or a restart never claims a clear
/// it has not seen. A station that stops answering raises its communication alarm after its
/// count of reads without a valid reply; the points then show Comms, keeping their own
/// alarms, which only their next values clear.
class AlarmEvaluator {
public:
    explicit AlarmEvaluator(AlarmLimits limits = {});
    ~AlarmEvaluator();
    AlarmEvaluator(AlarmEvaluator&&) noexcept;
    AlarmEvaluator& operator=(AlarmEvaluator&&) noexcept;

    const AlarmLimits& limits() const { return limits_; }
    /// Other limits (an edited file): the points still watched keep their state and alarms,
    /// which the new limits judge from the next value on. The alarms of points and stations no
    /// longer watched are withdrawn, without a clear, and returned.
    std::vector<Alarm> setLimits(AlarmLimits limits);

    AlarmOutcome evaluate(const AlarmReading& reading);
    AlarmOutcome evaluate(const LiveValues& values);
    AlarmOutcome evaluate(int station, const Record& record);

    /// Marks a standing alarm acknowledged by who at when; it stands on until a value clears
    /// it. Nothing when no such alarm stands, it is acknowledged already, or who is empty.
    std::optional<AlarmEvent> acknowledge(int station, int point, AlarmLimit limit,
                                          const QString& who, const QDateTime& when);

    /// The state a point shows now, since when, and the alarm behind it.
    PointChange shown(int station, int point) const;
    PointState state(int station, int point) const { return shown(station, point).state; }
    /// Every standing alarm, by station, then the communication alarm, then point by point.
    std::vector<Alarm> active() const;

    /// After a restart: the alarms that stood (active() as it was saved) stand again, each
    /// until a value clears it; every other point stays Unknown until a value tells. Alarms
    /// of points or stations not watched now are left out. Returns the points that now show a
    /// state, for the collector to publish what it found.
    std::vector<PointChange> restore(const std::vector<Alarm>& standing);

private:
    struct Station;
    Station* find(int station) const;
    static PointChange Shown(const Station& station, int point);
    // Appends the points whose shown state is another since the last look.
    static void Changes(Station& station, std::vector<PointChange>& changes);
    void rebuildIndex();

    AlarmLimits limits_;
    std::vector<std::unique_ptr<Station>> stations_;
    // The place in stations_ of each address, -1 for none: a read finds its station at once.
    std::array<qint16, 256> index_{};
};
