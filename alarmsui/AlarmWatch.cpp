/*
 * Turns live reads into alarms and keeps their record. Each read from the hub goes through the
 * evaluator, and its events take two paths: cleared alarms enter the short history in recent_, and
 * all events join unwritten_ until writeLog() hands them to the log. Writing is queued to a later
 * turn of the event loop, and a failed write starts a timer that tries again. Saving limits and
 * acknowledging change the same evaluator and tell listeners through the same signals.
 */
#include "AlarmWatch.h"

#include "AlarmLog.h"
#include "LimitsFile.h"
#include "LiveValues.h"
#include "LiveValuesHub.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

AlarmWatch::AlarmWatch(AlarmWatchParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), logRetry_(new QTimer(this)) {
    // A file that is missing watches nothing; one that is damaged too, and says why, so that
    // nothing is raised from a file read in part.
    const QString path = limitsPath();
    if (QFileInfo::exists(path)) {
        auto loaded = LimitsFile::Load(path, kBuiltRecorder);
        if (auto* limits = std::get_if<AlarmLimits>(&loaded)) {
            evaluator_.setLimits(std::move(*limits));
        } else {
            fileProblems_ = std::get<LimitsProblems>(loaded);
        }
    }
    logRetry_->setSingleShot(true);
    logRetry_->setInterval(kLogRetryMs);
    connect(logRetry_, &QTimer::timeout, this, &AlarmWatch::writeLog);
    // Subscribed last, when limits and timer are ready for a read. The callback holds this object,
    // so the destructor must unsubscribe before anything else.
    subscription_ =
        parts_.liveValues.subscribe([this](const LiveValues& values) { judge(values); });
}

// A writeLog() still queued is dropped by Qt along with the object, so the events it was meant for
// are written here directly.
AlarmWatch::~AlarmWatch() {
    parts_.liveValues.unsubscribe(subscription_);
    // What the last reads raised or cleared goes into the log before the window goes.
    if (!unwritten_.empty()) writeLog();
}

QString AlarmWatch::limitsPath() const {
    return LimitsFile::PathIn(parts_.programFolder);
}

std::optional<LimitsProblem> AlarmWatch::saveLimits(const AlarmLimits& limits) {
    // The file comes first: if it cannot be written, nothing in memory has changed yet.
    if (auto problem = LimitsFile::Save(limitsPath(), limits)) return problem;
    fileProblems_.clear();
    const QDateTime now = parts_.now();
    // The evaluator returns the standing alarms that the new limits no longer cover. They go to
    // the history as withdrawn and make no event for the log.
    for (const Alarm& alarm : evaluator_.setLimits(limits))
        ended({.alarm = alarm, .withdrawn = true, .withdrawnAt = now});
    emit limitsChanged();
    emit alarmsChanged();
    // Lets the boxes be recoloured by the new limits without waiting for a read; 0 means that none
    // has been judged yet.
    if (lastStation_ != 0) emit judged(lastStation_);
    return std::nullopt;
}

void AlarmWatch::judge(const LiveValues& values) {
    AlarmOutcome outcome = evaluator_.evaluate(values);
    lastStation_ = values.station;
    // Noted before the events are moved away. They are taken in before the signals go out, so a
    // listener that asks for listed() already finds the cleared alarms.
    const bool changed = !outcome.events.empty();
    take(std::move(outcome.events));
    emit judged(values.station);
    if (changed) emit alarmsChanged();
}

void AlarmWatch::take(std::vector<AlarmEvent> events) {
    if (events.empty()) return;
    for (const AlarmEvent& event : events) {
        // Copied to the history before the events are moved out below.
        if (event.kind == AlarmEvent::Kind::Cleared) ended({.alarm = event.alarm});
    }
    unwritten_.insert(unwritten_.end(), std::make_move_iterator(events.begin()),
                      std::make_move_iterator(events.end()));
    // The read's transaction is still waiting here: the disk is written after it.
    if (!writeQueued_) {
        // Events of further reads that arrive before the queued call runs just join unwritten_,
        // and one write takes them all.
        writeQueued_ = true;
        QMetaObject::invokeMethod(this, &AlarmWatch::writeLog, Qt::QueuedConnection);
    }
}

void AlarmWatch::ended(ListedAlarm alarm) {
    // Newest at the front, so the 201st ended alarm pushes out the oldest.
    recent_.push_front(std::move(alarm));
    while (recent_.size() > size_t(kRecentKept))
        recent_.pop_back();
}

std::vector<ListedAlarm> AlarmWatch::listed() const {
    std::vector<ListedAlarm> list;
    for (const Alarm& alarm : evaluator_.active())
        list.push_back({.alarm = alarm});
    list.insert(list.end(), recent_.begin(), recent_.end());
    return list;
}

bool AlarmWatch::acknowledge(int station, int point, AlarmLimit limit, QString* why) {
    const QString who = parts_.currentUser();
    const auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    // Checked before the evaluator is asked, so that no alarm is marked without a name.
    if (who.isEmpty()) return fail(QCoreApplication::translate("AlarmWatch", "没有登录的用户。"));
    std::optional<AlarmEvent> event =
        evaluator_.acknowledge(station, point, limit, who, parts_.now());
    if (!event) {
        return fail(QCoreApplication::translate("AlarmWatch", "该报警已恢复或已确认。"));
    }
    take({*event});
    emit alarmsChanged();
    return true;
}

QString AlarmWatch::logPath() const {
    return QDir(parts_.logFolder()).filePath(QLatin1String(AlarmLog::kFileName));
}

int AlarmWatch::logWaiting() const {
    // Events wait in two places: here until the next write, and in the log after a failed one.
    // There is no log object before the first write.
    return int(unwritten_.size()) + (log_ ? log_->waiting() : 0);
}

void AlarmWatch::writeLog() {
    // Cleared first, so that events arriving after this write queue another.
    writeQueued_ = false;
    const QString path = logPath();
    // The exports' folder is set once after the start-up, before the first read.
    if (!log_ || log_->path() != path) log_ = std::make_unique<AlarmLog>(path);
    if (unwritten_.empty() && log_->waiting() == 0) return;
    const QString folder = QFileInfo(path).absolutePath();
    // A failure here is only remembered. The append decides whether there is a problem, and the
    // folder then gives the clearer reason.
    const bool folderMade = QDir().mkpath(folder);
    QString why;
    // Whatever is not written is held by the log, in order, for the next try.
    const bool written = log_->append(std::exchange(unwritten_, {}), &why);
    if (!written && !folderMade) {
        why = QCoreApplication::translate("AlarmWatch", "文件夹“%1”无法建立")
                  .arg(QDir::toNativeSeparators(folder));
    }
    if (written) {
        logRetry_->stop();
        if (!logProblem_.isEmpty()) {
            logProblem_.clear();
            emit logProblemChanged(logProblem_);
        }
        return;
    }
    // Each failure starts the wait anew. New events do not wait for it, as take() queues a write
    // of its own.
    logRetry_->start();
    // The same reason again is not signalled, so repeated tries stay quiet.
    if (why != logProblem_) {
        logProblem_ = why;
        emit logProblemChanged(logProblem_);
    }
}
