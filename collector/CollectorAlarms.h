#pragma once

#include "AlarmEvaluator.h"
#include "CollectorFile.h"
#include "Payloads.h"
#include "Publisher.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QTimer;

/// The alarms of the collector's stations, judged by the one rule set of the limits file and
/// published through the publisher: every point's state as it stands (kept for receivers that
/// come later) and every raise and clear.
///
/// Each line has two evaluators of the same limits: one for the live reads, which makes the
/// states and their events, and one for the stored records, whose raises and clears are
/// events of those records alone. A record carries its own, older time and comes in bursts
/// after a download; judged among the live reads, a record inside would clear a live alarm
/// that still stands. Each record is judged once, in the order read, so the last record read
/// again to tell a cleared memory never counts twice towards a delay.
///
/// The standing alarms of both are kept in the state folder and taken up after a restart, so
/// that the collector publishes the state it finds and never a clear it has not seen: a point
/// starts Unknown, which is never published as cleared.
class CollectorAlarms : public QObject {
    Q_OBJECT
public:
    using Log = std::function<void(const QString& line)>;

    /// Alarm events handed to the publisher at once and not yet delivered.
    static constexpr int kEventsInFlight = 20;
    /// Events that may wait for the publisher; beyond, the oldest go.
    static constexpr size_t kMostWaitingEvents = 10000;
    /// How often a state file that could not be written is tried again.
    static constexpr int kRetryWriteMs = 5000;

    CollectorAlarms(const CollectorSettings& settings, Publisher& publisher, Log log,
                    QObject* parent = nullptr);
    ~CollectorAlarms() override;

    /// The files in the state folder that keep a line's standing alarms.
    static QString LiveStateFile(const QString& line);
    static QString RecordStateFile(const QString& line);

    /// Takes up every line's standing alarms from the state folder; a damaged file is named in
    /// the log, set aside (".damaged") and restores nothing.
    void start();

    /// A live read of a station of line (its place in the settings).
    void live(int line, const LiveValues& values);
    /// Records of a station as read, in order; a record judged before is not judged again.
    void records(int line, std::uint8_t station, const std::vector<CollectedRecord>& records);
    /// What the line said of itself: while its port is closed, no station of it answers, and
    /// each live interval counts as a read without a reply.
    void lineState(int line, const QString& state);

    /// Events handed to the publisher and not yet delivered.
    int inFlight() const;
    /// Writes the state files that wait to be written (soon after each raise or clear, and at
    /// the end).
    void save();

private:
    struct Line;
    struct Waiting {
        QString line;
        AlarmMessage message;
        std::optional<Publisher::MessageId> id;
    };

    /// Moves a damaged state file out of the way; what became of it, in words.
    QString setAside(const QString& path);
    void judgeLive(Line& line, const AlarmReading& reading);
    void show(Line& line, const AlarmMessage& state);
    void showChange(Line& line, const PointChange& change, const AlarmReading& reading,
                    const std::vector<AlarmEvent>& events);
    void queue(const Line& line, AlarmMessage event);
    void sendEvents();
    void onConnected();
    void onDelivered(Publisher::MessageId id);
    void say(const Line& line, const AlarmEvent& event);
    void silentTick();

    CollectorSettings settings_;
    Publisher& publisher_;
    Log log_;
    std::vector<std::unique_ptr<Line>> lines_;
    std::deque<Waiting> events_;
    size_t dropped_ = 0;
    int failedWrites_ = 0;
    QTimer* saveSoon_ = nullptr;
    QTimer* retryWrites_ = nullptr;
    QTimer* silent_ = nullptr;
};
