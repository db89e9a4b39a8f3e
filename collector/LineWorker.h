#pragma once

#include "CollectorFile.h"
#include "LiveValues.h"
#include "Payloads.h"
#include "RecordSpool.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Clock;
class LiveValuesHub;
class SerialPort;
class TransactionEngine;
class TrafficLog;
struct RecordRead;

/// Where one station's reading starts, and how many of its records wait for the broker (the
/// collector keeps that count up to date from its own thread).
struct StationStart {
    std::uint8_t station = 0;
    RecordPosition next{0, 1};
    /// Record next - 1 as it was read; nothing when not known.
    std::optional<Record> lastRecord;
    std::shared_ptr<std::atomic<int>> waiting;
};

/// Why a line's work went wrong, in the log's words (the language chosen) and in the state
/// payload's (the program's own as written, the same in every language).
struct LineProblem {
    QString said;
    QString asWritten;
};

/// What a line tells the collector. Each is called on the line's own thread.
struct LineEvents {
    std::function<void(const LiveValues& values)> live;
    std::function<void(std::uint8_t station, std::vector<CollectedRecord> records)> records;
    std::function<void(const QString& state, const QString& lastError, const LineCounts& counts)>
        state;
    std::function<void(const QString& line)> log;
};

/// One line of the collector, run on a thread of its own: its port and its one transaction
/// engine, the live reads of every station at the live interval, and the download of each
/// station's new records at the record interval. The download yields to the live reads that
/// fall due between its transactions, so a slow recorder slows its records, not the values.
class LineWorker {
public:
    /// Records handed over in one batch, so a long download waits on disk as it goes.
    static constexpr int kBatch = 50;

    LineWorker(CollectorLine line, const CollectorSettings& settings,
               std::vector<StationStart> stations, const std::atomic<bool>& stopping,
               LineEvents events);
    ~LineWorker();
    LineWorker(const LineWorker&) = delete;
    LineWorker& operator=(const LineWorker&) = delete;

    /// Runs until stopping holds; call it on the line's thread.
    void run();
    /// The same on a port and a time base of the caller's.
    void run(SerialPort& port, Clock& clock);

private:
    struct Station {
        StationStart start;
        RecordPosition next;
        std::optional<Record> lastRecord;
        bool fullSaid = false;
        /// The last record read is read again before a round trusts the count: a clear
        /// refilled to the count already read while the line was away shows nowhere else.
        bool checkDue = true;
    };
    enum class Check { Same, Cleared, Unread, LineLost };
    void work(TransactionEngine& engine);
    void liveRound(TransactionEngine& engine);
    /// The live round, when it is due and the download had its turn since the last one.
    void yieldToLive(TransactionEngine& engine);
    void downloadRound(TransactionEngine& engine);
    bool download(TransactionEngine& engine, Station& station);
    Check checkLastRecord(TransactionEngine& engine, Station& station);
    void startNewSeries(Station& station, const QString& why);
    std::optional<int> readCount(TransactionEngine& engine, std::uint8_t station);
    RecordRead readRecord(TransactionEngine& engine, std::uint8_t station, int number);
    bool liveDue(TransactionEngine& engine) const;
    /// Waits until ms on the engine's clock while the port stays open; false when stopping.
    bool waitUntil(TransactionEngine& engine, qint64 ms);
    void report(const QString& state, const LineProblem& problem = {});
    void say(const QString& text);

    CollectorLine line_;
    int liveIntervalMs_;
    int recordIntervalS_;
    int maxWaiting_;
    std::vector<Station> stations_;
    const std::atomic<bool>& stopping_;
    LineEvents events_;
    qint64 nextLiveMs_ = 0;
    qint64 nextDownloadMs_ = 0;
    /// Until then the download keeps the line: as long as the last live round held it up.
    qint64 downloadTurnUntilMs_ = 0;
    /// The line stays quiet until then after the download's last request got no reply.
    qint64 downloadQuietUntilMs_ = 0;
    QString lastError_;
    QString state_;
    TrafficLog* traffic_ = nullptr;
    LiveValuesHub* hub_ = nullptr;
};
