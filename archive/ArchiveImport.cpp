#include "Archive.h"
#include "ArchiveConnection.h"
#include "ArchiveRecord.h"
#include "ArchiveRows.h"
#include "ImportNumbers.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

using Kind = ArchiveProblem::Kind;

namespace {

// The points of a record: every one of them is archived.
constexpr int kArchivedPoints = kBuiltRecorder.points;
// Records whose match is looked for when the file lacks record 1: enough to find a series
// that shares any of them, few enough to stay quick.
constexpr size_t kMatchTries = 64;
// How often a long import tells how far it is, and may be stopped.
constexpr size_t kProgressEvery = 256;

std::variant<std::optional<int>, ArchiveProblem> SeriesHolding(ArchiveConnection& db,
                                                               qint64 recorder,
                                                               const Record& record) {
    QSqlQuery query = db.prepare(
        "SELECT series FROM records WHERE recorder_id = ? AND number = ? AND record_date = ? "
        "AND raw_values = ? ORDER BY series");
    query.addBindValue(recorder);
    query.addBindValue(record.number);
    query.addBindValue(ArchiveRow::DateKey(record.date));
    query.addBindValue(ArchiveRow::ValuesBlob(record.values));
    if (ArchiveProblem problem = db.run(query)) return problem;
    if (!query.next()) return std::optional<int>();
    return std::optional<int>(query.value(0).toInt());
}

// The series a file's records belong to: the one whose record 1 is the file's, else one
// that holds any of its records as they stand; nothing when none does.
std::variant<std::optional<int>, ArchiveProblem> MatchingSeries(
    ArchiveConnection& db, qint64 recorder, const std::vector<TextExportLine>& lines) {
    for (const TextExportLine& line : lines)
        if (line.record.number == 1) return SeriesHolding(db, recorder, line.record);
    for (size_t i = 0; i < lines.size() && i < kMatchTries; ++i) {
        auto found = SeriesHolding(db, recorder, lines[i].record);
        if (auto* problem = std::get_if<ArchiveProblem>(&found)) return *problem;
        if (std::get<std::optional<int>>(found)) return found;
    }
    return std::optional<int>();
}

std::variant<qint64, ArchiveProblem> Highest(ArchiveConnection& db, const char* statement,
                                             qint64 recorder) {
    QSqlQuery query = db.prepare(statement);
    query.addBindValue(recorder);
    if (ArchiveProblem problem = db.run(query)) return problem;
    return query.next() && !query.value(0).isNull() ? query.value(0).toLongLong() : qint64(-1);
}

}  // namespace

std::variant<ImportReport, ArchiveProblem> Archive::importTextExport(
    const ImportStart& start, const QByteArray& file, const ImportProgress& progress) {
    // A record of the archive holds every point's value: a line of fewer is none.
    const TextExportContent read = ReadTextExport(file, kArchivedPoints, kBuiltRecorder);
    ImportNumbers content = KnownNumbers(read, kArchivedPoints);
    ImportReport report;
    report.lines = read.lines;
    report.faults = std::move(content.faults);
    if (content.known.empty()) return report;
    ArchiveConnection& db = *connection_;
    if (ArchiveProblem problem = db.beginWrite()) return problem;
    const auto fail = [&](ArchiveProblem problem) {
        db.rollback();
        return problem;
    };
    auto facts = ArchiveRows::EnsureRecorder(db, start.recorder, std::nullopt, std::nullopt);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return fail(*problem);
    const RecorderFacts& recorder = std::get<RecorderFacts>(facts);
    auto match = MatchingSeries(db, recorder.id, content.known);
    if (auto* problem = std::get_if<ArchiveProblem>(&match)) return fail(*problem);
    if (const auto& series = std::get<std::optional<int>>(match)) {
        report.series = *series;
    } else {
        auto highest =
            Highest(db, "SELECT max(number) FROM series WHERE recorder_id = ?", recorder.id);
        if (auto* problem = std::get_if<ArchiveProblem>(&highest)) return fail(*problem);
        auto latest =
            Highest(db, "SELECT max(record_date) FROM records WHERE recorder_id = ?", recorder.id);
        if (auto* problem = std::get_if<ArchiveProblem>(&latest)) return fail(*problem);
        report.series = int(std::max<qint64>(std::get<qint64>(highest), 0)) + 1;
        report.newSeries = true;
        // An old file joins the history without becoming the series a download goes on
        // with; a file newer than all the archive holds is what the recorder holds now.
        qint64 earliest = ArchiveRow::DateKey(content.known.front().record.date);
        for (const TextExportLine& line : content.known)
            earliest = std::min(earliest, ArchiveRow::DateKey(line.record.date));
        const bool current = recorder.currentSeries == 0 || earliest > std::get<qint64>(latest);
        if (ArchiveProblem problem =
                ArchiveRows::OpenSeries(db, recorder.id, report.series, current))
            return fail(problem);
    }
    auto download =
        ArchiveRows::AddDownload(db, recorder.id, start.program, start.user, start.source);
    if (auto* problem = std::get_if<ArchiveProblem>(&download)) return fail(*problem);
    QSqlQuery insert = ArchiveRows::PrepareInsert(db);
    const qint64 readAt = ArchiveRows::Now();
    for (size_t i = 0; i < content.known.size(); ++i) {
        if (progress && i % kProgressEvery == 0 && !progress(int(i), int(content.known.size()))) {
            ArchiveProblem stopped;
            stopped.kind = Kind::Stopped;
            stopped.where = where();
            return fail(stopped);
        }
        const TextExportLine& line = content.known[i];
        auto inserted = ArchiveRows::Insert(db, insert, recorder.id, report.series, line.record,
                                            std::get<qint64>(download), readAt);
        if (auto* problem = std::get_if<ArchiveProblem>(&inserted)) return fail(*problem);
        switch (std::get<ArchiveRows::Inserted>(inserted)) {
            case ArchiveRows::Inserted::Added:
                ++report.added;
                break;
            case ArchiveRows::Inserted::AlreadyThere:
                ++report.alreadyThere;
                break;
            case ArchiveRows::Inserted::Differs: {
                ImportLineFault fault;
                fault.line = line.line;
                fault.what = ImportLineFault::What::ArchiveDiffers;
                fault.number = line.record.number;
                fault.series = report.series;
                report.faults.push_back(fault);
                break;
            }
        }
    }
    std::stable_sort(
        report.faults.begin(), report.faults.end(),
        [](const ImportLineFault& a, const ImportLineFault& b) { return a.line < b.line; });
    // Nothing new: the archive stays exactly as it was, without an empty download.
    if (report.added == 0) {
        db.rollback();
        if (report.newSeries) report.series = 0;
        report.newSeries = false;
        return report;
    }
    if (ArchiveProblem problem =
            ArchiveRows::CountAdded(db, std::get<qint64>(download), report.added))
        return fail(problem);
    if (ArchiveProblem problem = db.commit()) return problem;
    return report;
}
