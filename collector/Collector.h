#pragma once

#include "CollectorFile.h"
#include "LiveValues.h"
#include "Payloads.h"
#include "RecordSpool.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CollectorAlarms;
class CollectorArchive;
class LineWorker;
class Publisher;
class QLockFile;
class QThread;
class QTimer;

/// recorder-cli collect: one thread a line reading its stations, and the one publisher that
/// takes their live values, their records (each once, acknowledged, remembered across
/// restarts), their alarms and the collector's own state.
class Collector : public QObject {
    Q_OBJECT
public:
    /// Records in flight to the broker at once, over every station.
    static constexpr int kInFlight = 20;
    /// How long after a start or a loss the collector says that the broker is not reached.
    static constexpr int kUnreachedMs = 10000;
    /// How long a stop waits for the acknowledgements of the records in flight.
    static constexpr int kAckWaitMs = 300;
    /// How often what a full state folder kept from the disk is tried again.
    static constexpr int kRetryWriteMs = 5000;
    /// Held in the state folder while the collector runs: one collector a folder.
    static inline const QString kLockFile = QStringLiteral("collector.lock");

    using Log = std::function<void(const QString& line)>;

    Collector(CollectorSettings settings, std::unique_ptr<Publisher> publisher, Log log,
              QObject* parent = nullptr);
    ~Collector() override;

    /// Loads every station's records left waiting, connects to the broker and starts the
    /// lines. False with why when it cannot start at all.
    bool start(QString* why);
    /// Ends the lines (each finishes its transaction), publishes the offline state and
    /// disconnects; the state on disk is whole all the time.
    void stop();

signals:
    /// The broker refused the login or the client: the collector cannot go on.
    void fatal(const QString& why);

private:
    struct StationKey {
        int line;
        std::uint8_t station;
        auto operator<=>(const StationKey&) const = default;
    };
    struct StationRecords {
        QString line;
        std::uint8_t station = 0;
        std::unique_ptr<RecordSpool> spool;
        std::shared_ptr<std::atomic<int>> waiting;
        /// Records handed to the broker since the last connect and not yet acknowledged.
        std::set<RecordPosition> sent;
    };
    struct InFlight {
        StationKey key;
        RecordPosition position;
    };

    void publishRecords();
    void onRecords(StationKey key, std::vector<CollectedRecord> records);
    void onAcknowledged(int id);
    void onLineState(int line, const QString& state, const QString& error,
                     const LineCounts& counts);
    void onConnected();
    /// Says the first write to the state folder that fails, and once more, with how many
    /// failed, when everything is on disk again: a full disk is two lines, not one a record.
    void noteWrite(const StationRecords& station, RecordSpool::Write write, const QString& why);

    CollectorSettings settings_;
    Log log_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<Publisher> broker_;
    /// Only when the collector file names a limits file.
    std::unique_ptr<CollectorAlarms> alarms_;
    std::map<StationKey, StationRecords> stations_;
    std::map<int, InFlight> inFlight_;
    std::atomic<bool> stopping_{false};
    std::vector<QThread*> threads_;
    std::vector<std::unique_ptr<LineWorker>> workers_;
    QString lastBrokerProblem_;
    /// Why the last attempt to reach the broker failed.
    QString lastAttemptProblem_;
    int failedWrites_ = 0;
    QTimer* retryWrites_ = nullptr;
    /// The archive beside the broker, when the collector file names one.
    std::unique_ptr<CollectorArchive> archive_;
    QTimer* retryArchive_ = nullptr;
    /// Says once that the broker is still not reached, since libmosquitto tells nothing of
    /// a connect that fails.
    QTimer* unreached_ = nullptr;
};
