/*
 * Runs one download from a recorder and stores its records in the archive as they arrive. What
 * decides the series comes before the range is read: the count, what the archive holds, the
 * interval, record 1 and, where needed, the last archived record. The resulting plan fixes the
 * range for a new-only request and the series for both kinds. The records then pass through
 * Storing, which serves the caller's observer before the archive. One report is filled along the
 * way, so an early return still carries what was learned up to then.
 */
#include "ArchivedDownload.h"

#include "CounterOperations.h"
#include "InstrumentOperations.h"
#include "RecordBoxReadings.h"
#include "RecordLayout.h"
#include "RegisterText.h"
#include "RequestTries.h"

namespace {

using End = ArchivedDownloadReport::End;
using PlanKind = NewRecordsPlan::Kind;

/// Hands every record on, and stores it in the archive as it comes: a download killed
/// midway leaves every record stored before it.
class Storing : public DownloadObserver {
public:
    Storing(DownloadObserver& observer, Archive* archive, ArchiveDownload* download,
            ArchivedDownloadReport& report)
        : observer_(observer), archive_(archive), download_(download), report_(report) {}

    void starting(int from, int to) override { observer_.starting(from, to); }
    void reading(int number, int count) override { observer_.reading(number, count); }
    void recordRead(const Record& record) override {
        observer_.recordRead(record);
        // Once the archive's download is stopped, later records still reach the observer but are
        // no longer offered to the archive.
        if (!archive_ || !download_ || download_->stopped) return;
        const StoreReport stored = archive_->store(*download_, record);
        report_.added += stored.added;
        report_.alreadyThere += stored.alreadyThere;
        // The first problem is kept, so a later one does not hide what the archive ran into first.
        if (stored.problem && !report_.problem) report_.problem = stored.problem;
    }

private:
    // Nothing here is owned: the observer, the archive, the download and the report must outlive
    // the range read. The two pointers are both null when nothing is to be archived.
    DownloadObserver& observer_;
    Archive* archive_;
    ArchiveDownload* download_;
    ArchivedDownloadReport& report_;
};

/// The record interval register, three tries; nothing when it does not come.
std::optional<int> ReadInterval(TransactionEngine& engine, std::uint8_t station, bool* lineLost) {
    // A lost line is told apart through lineLost, because it ends the whole download, while an
    // interval that merely does not come leaves the result empty and the download going.
    const Tried tried = AskUpTo(
        engine, RecordDownload::kTries,
        [&] { return ReadRecordInterval(engine, station).request; },
        [](const RequestOutcome& outcome) { return outcome.ok(); });
    *lineLost = tried.end == Tried::End::LineLost;
    if (!tried.taken()) return std::nullopt;
    const RegistersRead read = RegistersOf(tried.last);
    if (read.values.empty()) return std::nullopt;
    return int(read.values.front());
}

// Copies the problem out when the result holds one; on success problem is left untouched and the
// caller may take the T with std::get.
template <typename T>
bool Failed(std::variant<T, ArchiveProblem>& result, ArchiveProblem& problem) {
    if (auto* failed = std::get_if<ArchiveProblem>(&result)) {
        problem = *failed;
        return true;
    }
    return false;
}

}  // namespace

CountReading ReadStoredCount(TransactionEngine& engine, std::uint8_t station, int sensors) {
    CountReading read;
    // Taken and dropped before asking, so that the late replies reported after a failure are not
    // ones left from earlier requests.
    engine.takeLateReplies();
    const Tried tried = AskUpTo(
        engine, RecordDownload::kTries, [&] { return ReadRecordCount(engine, station).request; },
        [](const RequestOutcome& outcome) { return outcome.ok(); });
    if (tried.end == Tried::End::LineLost) {
        read.fault = CountReading::Fault::LineLost;
        return read;
    }
    if (!tried.taken()) {
        read.fault = CountReading::Fault::NoAnswer;
        read.late = engine.takeLateReplies();
        return read;
    }
    const RegistersRead result = RegistersOf(tried.last);
    // raw keeps the first register's number for the message even when the count is rejected below;
    // a reply without values gives 0.
    read.raw = result.values.empty() ? 0 : int(result.values.front());
    const std::optional<QString> text = RegisterText(result.request.checked.data, 0);
    const BoxNumber count = RecordBoxReadings::Count(text.value_or(QString()), sensors);
    // Register text that cannot be formed ends as TooHigh too. count stays empty on each fault,
    // which is what the caller tests.
    if (!text || !count.ok()) {
        read.fault = CountReading::Fault::TooHigh;
        return read;
    }
    read.count = int(count.value());
    return read;
}

ArchivedDownloadReport RunArchivedDownload(TransactionEngine& engine, RecordDownload& download,
                                           Archive* archive, const ArchiveProblem& openProblem,
                                           const ArchivedDownloadRequest& request,
                                           DownloadObserver& observer,
                                           const AcceptOtherRecorder& accept) {
    ArchivedDownloadReport report;
    const RecordSource& source = request.source;
    // Without an archive there is nothing to tell new records from old ones, so a new-only request
    // ends here before the line is used, while a read-all carries the problem along and goes on.
    if (!archive) {
        report.problem = openProblem;
        if (request.onlyNew) {
            report.end = End::NoArchive;
            return report;
        }
    }
    // A given count saves the request and leaves countRead at its defaults.
    if (request.count) {
        report.count = *request.count;
    } else {
        report.countRead = ReadStoredCount(engine, source.station, source.sensors);
        if (!report.countRead.count) {
            // NoAnswer and TooHigh both end as NoCount; countRead.fault keeps them apart for the
            // message.
            report.end = report.countRead.fault == CountReading::Fault::LineLost ? End::LineLost
                                                                                 : End::NoCount;
            return report;
        }
        report.count = *report.countRead.count;
    }
    // Without the archive from here on, a read-all still reads what it was asked for.
    bool archiving = archive != nullptr;
    // Gives up archiving for the reason passed in. It returns true when the caller must return the
    // report at once, which is so for a new-only request; a read-all keeps its end and goes on
    // with archiving false, so later steps must test archiving again.
    const auto drop = [&](const ArchiveProblem& problem, End end) {
        report.problem = problem;
        archiving = false;
        if (request.onlyNew) report.end = end;
        return request.onlyNew;
    };
    std::optional<RecorderFacts> facts;
    SeriesTail tail;
    if (archiving) {
        auto known = archive->recorder(request.recorder);
        ArchiveProblem problem;
        if (Failed(known, problem)) {
            if (drop(problem, End::NoArchive)) return report;
        } else {
            // Empty facts are no failure: the archive then knows no recorder of this name, and
            // record 1 is not read for comparison.
            facts = std::get<std::optional<RecorderFacts>>(known);
            auto found = archive->tail(request.recorder);
            if (Failed(found, problem)) {
                if (drop(problem, End::NoArchive)) return report;
            } else {
                tail = std::get<SeriesTail>(found);
                report.archivedBefore = tail.last;
            }
        }
    }
    const int most = RecordLayout::MaxRecords(source.sensors);
    if (archiving) {
        bool lineLost = false;
        // Read before the plan because both the identity check and the archive's entry for this
        // download use it.
        report.interval = ReadInterval(engine, source.station, &lineLost);
        if (lineLost) {
            report.end = End::LineLost;
            return report;
        }
        // Record 1 tells the recorder apart, where the archive holds one to compare.
        std::optional<Record> first;
        // With a count of 0 there is no record 1 to ask for, so the identity check goes without
        // it.
        if (facts && facts->fingerprint && report.count >= 1) {
            const RecordRead read = ReadRecord(engine, source, 1, &download.ContinueReading);
            if (read.outcome == RecordRead::Outcome::LineLost) {
                report.end = End::LineLost;
                return report;
            }
            if (read.outcome == RecordRead::Outcome::Read) {
                first = read.record;
            } else {
                // The plan is filled by hand because PlanNewRecords is not reached on this path,
                // and the message for Undecided names plan.check.
                report.plan.kind = PlanKind::Undecided;
                report.plan.check = 1;
                if (drop({}, End::Undecided)) return report;
            }
        }
        RecorderTells told;
        told.station = source.station;
        // An interval that did not come is taken to be the one the archive knows.
        told.interval = report.interval.value_or(
            facts && facts->interval ? *facts->interval : 0);
        told.first = first;
        if (archiving) report.identity = CheckIdentity(facts, told);
        bool nextSeries = report.identity.kind == IdentityCheck::Kind::Cleared;
        if (archiving && report.identity.kind == IdentityCheck::Kind::Differs) {
            // An empty accept counts as a no. A yes leads to the next series, so the other
            // recorder's records do not mix with those of the current one.
            if (accept && accept(report.identity)) {
                nextSeries = true;
            } else if (drop({}, End::Refused)) {
                return report;
            } else {
                // Reached by a read-all only: the end says Refused although the records are still
                // read and handed to the observer.
                report.end = End::Refused;
            }
        }
        if (archiving && nextSeries) {
            report.plan.kind = PlanKind::NextSeries;
            report.plan.clear = NewRecordsPlan::Clear::RecordDiffers;
            // The series after the archive's current one, from record 1: with series 2 archived,
            // the records go into series 3.
            report.plan.series = tail.series + 1;
            report.plan.from = 1;
            report.plan.to = std::min(report.count, most);
            report.plan.check = 1;
        } else if (archiving) {
            report.plan = PlanNewRecords(tail, report.count, most);
            // One reread is enough: the second call passes readAgainTried as true, so it answers
            // Undecided instead of CheckFirst when again is still empty.
            if (report.plan.kind == PlanKind::CheckFirst) {
                std::optional<Record> again;
                // When the last archived record is record 1, the copy read for the identity check
                // serves here and saves a request.
                if (report.plan.check == 1 && first) {
                    again = first;
                } else {
                    const RecordRead read = ReadRecord(engine, source, report.plan.check,
                                                       &download.ContinueReading);
                    if (read.outcome == RecordRead::Outcome::LineLost) {
                        report.end = End::LineLost;
                        return report;
                    }
                    if (read.outcome == RecordRead::Outcome::Read) again = read.record;
                }
                report.plan = PlanNewRecords(tail, report.count, most, again, true);
            }
            // A read-all goes on without the archive, since it is not known which series its
            // records belong to.
            if (report.plan.kind == PlanKind::Undecided && drop({}, End::Undecided))
                return report;
        }
    }
    int from = 1;
    int to = report.count;
    // A read-all ignores the planned range and takes only the series from the plan. With 120
    // records archived and a count of 150, a new-only request reads 121 to 150; with a count of
    // 120 the range is 121 to 120, which is empty.
    if (request.onlyNew) {
        from = report.plan.from;
        to = report.plan.to;
        if (from > to) {
            report.end = End::NothingNew;
            return report;
        }
    }
    // Declared out here because Storing keeps its address during the range read, and its last is
    // read afterwards.
    ArchiveDownload stored;
    if (archiving) {
        DownloadStart start;
        start.recorder = request.recorder;
        start.station = source.station;
        start.interval = report.interval;
        start.series = report.plan.series;
        start.program = request.program;
        start.user = request.user;
        start.source = request.line;
        auto begun = archive->beginDownload(start);
        ArchiveProblem problem;
        // This failure does not go through drop, so even a new-only request goes on reading;
        // archived stays false.
        if (Failed(begun, problem)) {
            // The records are read all the same: the box keeps them.
            report.problem = problem;
            archiving = false;
        } else {
            stored = std::get<ArchiveDownload>(begun);
            report.archived = true;
            report.series = stored.series;
        }
    }
    Storing storing(observer, archiving ? archive : nullptr, archiving ? &stored : nullptr,
                    report);
    // report.end is not touched by how the range read went: Read stays even if it broke off, and
    // report.download holds the result.
    report.download = download.readRange(source, from, to, storing);
    report.archivedTo = stored.last;
    return report;
}
