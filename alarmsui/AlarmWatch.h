#pragma once

#include "Alarm.h"
#include "AlarmEvaluator.h"
#include "AlarmLimits.h"
#include "LimitsProblem.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AlarmLog;
class LiveValuesHub;
class QTimer;
struct LiveValues;

/// An alarm as the window lists it: one that stands, or one that ended lately.
struct ListedAlarm {
    Alarm alarm;
    /// Its limits were taken away while it stood: it ended without a clear.
    bool withdrawn = false;
    /// When it was withdrawn.
    QDateTime withdrawnAt{};
};

/// What the window's alarms take from the program: the folder of the limits file, the hub of
/// the live values, the folder of the exports (where the alarm log lies, asked at each append
/// since it is known only after the start-up), the user logged in, and the computer's clock.
struct AlarmWatchParts {
    QString programFolder;
    LiveValuesHub& liveValues;
    std::function<QString()> logFolder;
    std::function<QString()> currentUser;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

/// The alarms of the window: the limits file of the program folder, judged on every live
/// read the hub publishes by the one evaluation, every raise, clear and acknowledgement
/// appended to the alarm log beside the exports, and the alarms that stand or ended lately.
/// The log is written after the read's transaction, never inside it; events it could not
/// take wait and are tried again.
class AlarmWatch : public QObject {
    Q_OBJECT
public:
    /// Ended alarms kept for the list, newest first.
    static constexpr int kRecentKept = 200;
    /// A log that could not be written is tried again this often while events wait.
    static constexpr int kLogRetryMs = 10'000;

    explicit AlarmWatch(AlarmWatchParts parts, QObject* parent = nullptr);
    ~AlarmWatch() override;

    const AlarmLimits& limits() const { return evaluator_.limits(); }
    QString limitsPath() const;
    /// Why the limits file was refused at the start, when it was: nothing is watched then.
    const LimitsProblems& fileProblems() const { return fileProblems_; }
    /// Writes the limits file whole, then judges by these limits from the next read on; the
    /// problem when it could not be written, and the limits in use stay.
    std::optional<LimitsProblem> saveLimits(const AlarmLimits& limits);

    PointChange shown(int station, int point) const { return evaluator_.shown(station, point); }
    int activeCount() const { return int(evaluator_.active().size()); }
    /// The standing alarms (station by station) and then those that ended, newest first.
    std::vector<ListedAlarm> listed() const;
    /// The station of the last read judged; 0 before the first.
    int lastStation() const { return lastStation_; }

    /// Marks a standing alarm acknowledged by the user logged in, now; false with why when
    /// nobody is logged in, no such alarm stands, or it is acknowledged already.
    bool acknowledge(int station, int point, AlarmLimit limit, QString* why = nullptr);

    /// The alarm log's path as it stands now: the exports' folder and "alarms.csv".
    QString logPath() const;
    /// Why the log could not be written last time; empty while it writes.
    const QString& logProblem() const { return logProblem_; }
    /// Events that wait for the log.
    int logWaiting() const;
    /// Appends every event waiting; the window does so at the next turn of its event loop.
    void writeLog();

signals:
    /// A read of station was judged: what its boxes show may have changed.
    void judged(int station);
    /// An alarm was raised, cleared, acknowledged or withdrawn.
    void alarmsChanged();
    /// Other limits are in use.
    void limitsChanged();
    /// The log could not be written (why), or is written again (empty).
    void logProblemChanged(const QString& problem);

private:
    void judge(const LiveValues& values);
    void take(std::vector<AlarmEvent> events);
    void ended(ListedAlarm alarm);

    AlarmWatchParts parts_;
    AlarmEvaluator evaluator_;
    LimitsProblems fileProblems_;
    std::deque<ListedAlarm> recent_;
    int lastStation_ = 0;
    int subscription_ = 0;
    std::vector<AlarmEvent> unwritten_;
    bool writeQueued_ = false;
    std::unique_ptr<AlarmLog> log_;
    QString logProblem_;
    QTimer* logRetry_;
};
