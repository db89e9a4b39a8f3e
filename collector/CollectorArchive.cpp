/*
 * Hands the records read from each station to the records archive and keeps in memory those it has
 * not taken yet. add() puts new records at the back of the station's queue and flush() empties it
 * from the front, opening the archive and beginning a download where there is none; retry()
 * flushes again without new records. Downloads belong to the open archive, so they are dropped
 * together with it. open() is the one step that can refuse an archive; a connection lost later
 * only leaves the records waiting.
 */
#include "CollectorArchive.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CollectorArchive)
};

using Kind = ArchiveProblem::Kind;

// A problem of the archive as it stands, which waiting does not mend.
bool Lasting(const ArchiveProblem& problem) {
    // Kinds not listed count as passing: open() then returns true and the records wait in memory.
    switch (problem.kind) {
        case Kind::NoDriver:
        case Kind::NotADatabase:
        case Kind::Damaged:
        case Kind::ForeignDatabase:
        case Kind::NewerSchema:
        case Kind::BrokenSchema:
        case Kind::LoginRefused:
        case Kind::PasswordFile:
        case Kind::Settings:
        case Kind::CannotOpen:
            return true;
        default:
            return false;
    }
}

}  // namespace

CollectorArchive::CollectorArchive(ArchiveSettings settings, int maxWaiting, Log log)
    : settings_(std::move(settings)), maxWaiting_(maxWaiting), log_(std::move(log)) {}

CollectorArchive::~CollectorArchive() = default;

QString CollectorArchive::RecorderName(const QString& line, std::uint8_t station) {
    return QStringLiteral("%1-%2").arg(line).arg(station);
}

bool CollectorArchive::open(QString* why) {
    auto opened = Archive::Open(settings_, QStringLiteral("recorder-collector"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
        if (Lasting(*problem)) {
            *why = Describe(*problem);
            return false;
        }
        // archive_ stays null here, so the next flush() with something waiting tries to open it
        // again through reachable().
        lost(*problem);
        return true;
    }
    archive_ = std::move(std::get<std::unique_ptr<Archive>>(opened));
    log_(Texts::tr("记录也存入档案 %1").arg(archive_->where()));
    return true;
}

// Unlike open(), this makes no difference between lasting and passing problems: false only means
// that the records go on waiting. After a new opening every station has to begin a new download.
bool CollectorArchive::reachable() {
    if (archive_) return true;
    auto opened = Archive::Open(settings_, QStringLiteral("recorder-collector"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
        lost(*problem);
        return false;
    }
    archive_ = std::move(std::get<std::unique_ptr<Archive>>(opened));
    for (auto& [name, station] : stations_)
        station.download.reset();
    return true;
}

void CollectorArchive::lost(const ArchiveProblem& problem) {
    // A connection that went is made again; the downloads begun on it are begun again.
    if (problem.kind == Kind::ConnectionLost || problem.kind == Kind::ServerUnreachable) {
        archive_.reset();
        for (auto& [name, station] : stations_)
            station.download.reset();
    }
    // One message for a whole outage: flush() clears saidLost_ at the first store without a
    // problem.
    if (saidLost_) return;
    saidLost_ = true;
    log_(Texts::tr("记录暂时存不进档案（%1）：记录照常发布，在内存中等待档案，稍后重试")
             .arg(Describe(problem)));
}

void CollectorArchive::add(const QString& line, std::uint8_t station,
                           const std::vector<CollectedRecord>& records) {
    const QString name = RecorderName(line, station);
    Station& kept = stations_[name];
    kept.name = name;
    kept.station = station;
    for (const CollectedRecord& record : records)
        kept.waiting.push_back(record);
    // Beyond the bound the oldest go: the recorder and the broker still have them.
    while (int(kept.waiting.size()) > maxWaiting_) {
        // The bound counts for each station alone: at a bound of 100, with 90 waiting and 20 new,
        // the ten oldest go.
        kept.waiting.pop_front();
        ++droppedWhileAway_;
    }
    flush(kept);
}

bool CollectorArchive::retry() {
    for (auto& [name, station] : stations_)
        flush(station);
    return waiting() == 0;
}

int CollectorArchive::waiting() const {
    int count = 0;
    for (const auto& [name, station] : stations_)
        count += int(station.waiting.size());
    return count;
}

// Picks the archive's series from the last one it holds for this recorder: a tail of 3 gives 3, or
// 4 with nextSeries; a tail of 0 gives 1 either way.
bool CollectorArchive::begin(Station& station, bool nextSeries) {
    auto tail = archive_->tail(station.name);
    if (auto* problem = std::get_if<ArchiveProblem>(&tail)) {
        lost(*problem);
        return false;
    }
    DownloadStart start;
    start.recorder = station.name;
    start.station = station.station;
    const int current = std::get<SeriesTail>(tail).series;
    start.series = nextSeries ? current + 1 : std::max(current, 1);
    start.program = QStringLiteral("recorder-collector");
    auto begun = archive_->beginDownload(start);
    if (auto* problem = std::get_if<ArchiveProblem>(&begun)) {
        lost(*problem);
        return false;
    }
    station.download = std::get<ArchiveDownload>(begun);
    return true;
}

// Each pass deals with the series at the front of the queue. A return leaves the rest waiting for
// the next add() or retry().
void CollectorArchive::flush(Station& station) {
    while (!station.waiting.empty()) {
        if (!reachable()) return;
        const int series = station.waiting.front().series;
        if (series != station.collectorSeries) {
            // A clear the collector saw: the archive's series follows it.
            station.collectorSeries = series;
            station.download.reset();
            station.movedOn = false;
        }
        // Starts in the archive's current series even after a clear; if other records stand there,
        // store() answers RecordDiffers and the branch below moves on.
        if (!station.download && !begin(station, false)) return;
        std::vector<Record> batch;
        // A download holds one series, so the batch ends where the series changes and the next
        // pass takes the rest.
        for (const CollectedRecord& record : station.waiting) {
            if (record.series != series) break;
            batch.push_back(record.record);
        }
        const StoreReport report = archive_->store(*station.download, batch);
        // Records the archive already had are finished too. With 6 added and 2 already there out
        // of 10, the first 8 leave the queue; this relies on store() working through the batch in
        // order.
        const size_t done = size_t(report.added + report.alreadyThere);
        station.waiting.erase(station.waiting.begin(), station.waiting.begin() + qsizetype(done));
        if (!report.problem) {
            station.saidLeftOut = false;
            if (saidLost_) {
                saidLost_ = false;
                log_(droppedWhileAway_ > 0
                         ? Texts::tr("记录又能存入档案了；其间 %1 条等待的记录超出上限，没有存入")
                               .arg(droppedWhileAway_)
                         : Texts::tr("记录又能存入档案了"));
                droppedWhileAway_ = 0;
            }
            continue;
        }
        // The download stopped storing: the next one is begun afresh.
        station.download.reset();
        if (report.problem.kind == Kind::RecordDiffers && !station.movedOn) {
            // The archive's current series holds other records under these numbers: the
            // clear came before the archive heard of it.
            station.movedOn = true;
            if (!begin(station, true)) return;
            continue;
        }
        // Only the series at the front is given up; records of a later series behind it still get
        // their turn.
        if (report.problem.kind == Kind::RecordDiffers ||
            report.problem.kind == Kind::RecordMissing) {
            if (!station.saidLeftOut)
                log_(Texts::tr("记录仪 %1：%2。这一段的记录不存入档案；用 recorder-cli download "
                               "--recorder %1 可以补齐")
                         .arg(station.name, Describe(report.problem)));
            station.saidLeftOut = true;
            while (!station.waiting.empty() && station.waiting.front().series == series)
                station.waiting.pop_front();
            continue;
        }
        lost(report.problem);
        return;
    }
}
