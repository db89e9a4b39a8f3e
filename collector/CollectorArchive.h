#pragma once

#include "Archive.h"
#include "Payloads.h"

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/// The records the collector reads, kept in the records archive as well as published: each
/// station is the recorder "<line>-<station>", each collector series a series of its own in
/// the archive (the archive's current one, or the next where its records differ), each record
/// stored once however often it comes (a record sent again after a restart is harmless). A
/// record the archive cannot take now (a server away, a full disk) waits in memory and is
/// tried again; one whose earlier records the archive lacks is left out, said once.
class CollectorArchive {
public:
    using Log = std::function<void(const QString& line)>;

    CollectorArchive(ArchiveSettings settings, int maxWaiting, Log log);
    ~CollectorArchive();

    /// Opens the archive. False with why for one that cannot be used as it stands (damaged,
    /// foreign, newer, a password file refused): the collector does not start. A server that
    /// does not answer now is no reason: it is tried again as records come.
    bool open(QString* why);

    /// The records of a station in the order read.
    void add(const QString& line, std::uint8_t station, const std::vector<CollectedRecord>& records);
    /// Tries again what waits; true when nothing waits any more.
    bool retry();
    /// Records that wait for the archive, over every station.
    int waiting() const;

    static QString RecorderName(const QString& line, std::uint8_t station);

private:
    struct Station {
        QString name;
        std::uint8_t station = 0;
        int collectorSeries = -1;
        std::optional<ArchiveDownload> download;
        /// The archive's series for this collector series was moved on once already.
        bool movedOn = false;
        std::deque<CollectedRecord> waiting;
        bool saidLeftOut = false;
    };
    void flush(Station& station);
    bool begin(Station& station, bool nextSeries);
    bool reachable();
    void lost(const ArchiveProblem& problem);

    ArchiveSettings settings_;
    int maxWaiting_;
    Log log_;
    std::unique_ptr<Archive> archive_;
    std::map<QString, Station> stations_;
    bool saidLost_ = false;
    int droppedWhileAway_ = 0;
};
