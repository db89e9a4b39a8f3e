#pragma once

#include "Alarm.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <vector>

/// The alarm log: a CSV file beside the exports, one line an event (raise, clear,
/// acknowledgement), only ever appended to. An append either puts its whole lines at the end
/// or leaves the file as it was: a full disk never leaves half a line, and the lines already
/// there are never touched. Events whose append failed are kept and go first with the next
/// append, so the log stays in order once there is room again. Safe to share between threads.
class AlarmLog {
public:
    /// Its name beside the exports.
    static constexpr char kFileName[] = "alarms.csv";
    /// At most this many events wait in memory for room; beyond, the oldest are dropped
    /// (and counted).
    static constexpr int kMostWaiting = 10000;

    explicit AlarmLog(QString path);

    /// The heading of the file, as its first line says it (without its line end).
    static QByteArray Heading();
    /// The line of one event (without its line end).
    static QByteArray Line(const AlarmEvent& event);

    /// Appends the events (and any still waiting) and syncs them to the disk, so give it the
    /// events of one read together. False with why (in words, at which step) when they could
    /// not be written; they then wait for the next append.
    bool append(const std::vector<AlarmEvent>& events, QString* why = nullptr);

    const QString& path() const { return path_; }
    int waiting() const;
    /// Events dropped because too many waited.
    int dropped() const;

private:
    bool write(const QByteArray& lines, QString* why);

    const QString path_;
    mutable QMutex mutex_;
    QList<QByteArray> waiting_;  // whole lines with their line ends
    int dropped_ = 0;
};
