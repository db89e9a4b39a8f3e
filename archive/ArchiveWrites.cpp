/*
 * Writes downloaded records into the archive, each call in a transaction of its own. beginDownload
 * registers the recorder, series and download and returns an ArchiveDownload, which the caller
 * passes to each store call. That object carries the last record number from batch to batch, and
 * once a problem has stopped it, further calls store nothing.
 */
#include "Archive.h"
#include "ArchiveConnection.h"
#include "ArchiveRows.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

using Kind = ArchiveProblem::Kind;

std::variant<ArchiveDownload, ArchiveProblem> Archive::beginDownload(const DownloadStart& start) {
    ArchiveConnection& db = *connection_;
    if (ArchiveProblem problem = db.beginWrite()) return problem;
    // Undoes the whole start, so a failed step leaves no recorder, series or download row behind.
    const auto fail = [&](ArchiveProblem problem) {
        db.rollback();
        return problem;
    };
    auto facts = ArchiveRows::EnsureRecorder(db, start.recorder, start.station, start.interval);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return fail(*problem);
    const RecorderFacts& recorder = std::get<RecorderFacts>(facts);
    ArchiveDownload download;
    download.recorderId = recorder.id;
    download.recorder = start.recorder;
    // Series count from 1; a start with 0 or less goes into series 1.
    download.series = std::max(start.series, 1);
    // Only a series above the recorder's current one becomes current: with 2 current, 3 takes
    // over, while a download into 1 or 2 changes nothing.
    if (ArchiveProblem problem = ArchiveRows::OpenSeries(db, recorder.id, download.series,
                                                         download.series > recorder.currentSeries))
        return fail(problem);
    auto id = ArchiveRows::AddDownload(db, recorder.id, start.program, start.user, start.source);
    if (auto* problem = std::get_if<ArchiveProblem>(&id)) return fail(*problem);
    download.id = std::get<qint64>(id);
    auto last = ArchiveRows::LastNumber(db, recorder.id, download.series);
    if (auto* problem = std::get_if<ArchiveProblem>(&last)) return fail(*problem);
    download.last = std::get<int>(last);
    if (ArchiveProblem problem = db.commit()) return problem;
    return download;
}

StoreReport Archive::store(ArchiveDownload& download, const Record& record) {
    return store(download, std::vector<Record>{record});
}

StoreReport Archive::store(ArchiveDownload& download, const std::vector<Record>& records) {
    StoreReport report;
    // Repeats the first problem without touching the database, even for an empty batch.
    if (download.stopped) {
        report.problem = download.stopped;
        return report;
    }
    ArchiveConnection& db = *connection_;
    const auto stop = [&](ArchiveProblem problem) {
        download.stopped = problem;
        report.problem = problem;
        return report;
    };
    if (records.empty()) return report;
    if (ArchiveProblem problem = db.beginWrite()) return stop(problem);
    // For database errors: the whole batch is undone, so the counts go back to zero before the
    // problem is reported.
    const auto fail = [&](ArchiveProblem problem) {
        db.rollback();
        report = {};
        return stop(problem);
    };
    QSqlQuery insert = ArchiveRows::PrepareInsert(db);
    const qint64 readAt = ArchiveRows::Now();
    int last = download.last;
    // A gap or a differing record ends the loop but not the transaction: the records before it are
    // still committed and counted. With last 10, a batch of 9, 10, 11, 13 stores up to 11, then
    // stops with 12 expected and 13 found.
    ArchiveProblem halt;
    for (const Record& record : records) {
        // A record read after one that failed would leave the failed one out for good: a
        // later download reads on from the series' last record.
        if (record.number < 1 || record.number > last + 1) {
            halt.kind = Kind::RecordMissing;
            halt.where = where();
            halt.found = record.number;
            halt.known = last + 1;
            break;
        }
        auto inserted = ArchiveRows::Insert(db, insert, download.recorderId, download.series,
                                            record, download.id, readAt);
        if (auto* problem = std::get_if<ArchiveProblem>(&inserted)) return fail(*problem);
        const auto outcome = std::get<ArchiveRows::Inserted>(inserted);
        if (outcome == ArchiveRows::Inserted::Differs) {
            halt.kind = Kind::RecordDiffers;
            halt.where = where();
            halt.name = download.recorder;
            halt.found = record.number;
            halt.known = download.series;
            break;
        }
        if (outcome == ArchiveRows::Inserted::Added)
            ++report.added;
        else
            ++report.alreadyThere;
        // A record at or below `last` may come again and is compared by Insert; it must not move
        // the mark back.
        last = std::max(last, record.number);
    }
    if (report.added > 0)
        if (ArchiveProblem problem = ArchiveRows::CountAdded(db, download.id, report.added))
            return fail(problem);
    if (ArchiveProblem problem = db.commit()) {
        report = {};
        return stop(problem);
    }
    // Moved on only after the commit, so a batch that was undone leaves the download's mark and
    // total as they were.
    download.last = last;
    download.added += report.added;
    if (halt) return stop(halt);
    return report;
}
