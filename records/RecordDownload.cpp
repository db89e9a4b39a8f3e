/*
 * Reads a range of records one at a time and reports what became of them. readRange makes sure the
 * work runs as an engine command, run walks the numbers, and ReadRecord repeats a request until a
 * reply decodes or the tries end. Whole records go to the observer at once, while the report
 * collects only numbers and counts. DownloadProblems later turns that report into text.
 */
#include "RecordDownload.h"

#include "RecordLayout.h"
#include "RecordRequests.h"
#include "RecordsTexts.h"
#include "ReplyTexts.h"
#include "RequestTries.h"

#include <QStringList>

#include <algorithm>

RequestOutcome ReadRecords(TransactionEngine& engine, const RecordSource& source, int start) {
    return engine.transact(
        RecordRequests::RecordRequest(source.station, std::uint16_t(start), source.sensors),
        RecordRequests::RecordSpec());
}

// The second lambda both judges a reply and stores the decoded record, so an accepted reply is not
// decoded twice. A reply that arrives but does not decode counts as a failed try.
RecordRead ReadRecord(TransactionEngine& engine, const RecordSource& source, int number,
                      const bool* keepTrying) {
    const int start = RecordLayout::StartRegister(number, source.sensors);
    std::optional<Record> record;
    const Tried tried = AskUpTo(
        engine, RecordDownload::kTries, [&] { return ReadRecords(engine, source, start); },
        [&](const RequestOutcome& outcome) {
            record = RecordRequests::RecordOf(outcome.checked, number, source.sensors);
            return record.has_value();
        },
        keepTrying);
    RecordRead read;
    read.tries = tried.tries;
    switch (tried.end) {
        case Tried::End::Taken:
            read.outcome = RecordRead::Outcome::Read;
            read.record = std::move(*record);
            break;
        case Tried::End::Failed:
            read.outcome = RecordRead::Outcome::Failed;
            break;
        case Tried::End::LineLost:
            read.outcome = RecordRead::Outcome::LineLost;
            break;
    }
    return read;
}

DownloadReport RecordDownload::readAll(const RecordSource& source, int count,
                                       DownloadObserver& observer) {
    return readRange(source, 1, count, observer);
}

DownloadReport RecordDownload::readRange(const RecordSource& source, int from, int to,
                                         DownloadObserver& observer) {
    // Set here and not inside run, so a Stop given from observer.starting still ends the run
    // before its first request.
    ContinueReading = true;
    if (engine_.busy()) return run(source, from, to, observer);
    DownloadReport report;
    // Reached only with the engine idle. The lambda holds references to locals and to the
    // arguments, so it must have finished when submit returns.
    engine_.submit([&] { report = run(source, from, to, observer); });
    return report;
}

DownloadReport RecordDownload::run(const RecordSource& source, int from, int to,
                                   DownloadObserver& observer) {
    DownloadReport report;
    report.first = from;
    // An empty range such as 5 to 4 gives a count of 0, and the loop below does not run.
    report.count = std::max(0, to - from + 1);
    engine_.takeLateReplies();  // only this download's count
    observer.starting(from, to);
    for (int number = from; number <= to; ++number) {
        // Comes before the Stop test, so a Stop given from inside this call still prevents the
        // request for this record.
        observer.reading(number, to);
        if (!ContinueReading) {
            report.stopped = true;
            break;
        }
        // The flag goes in by pointer so that a Stop arriving during a try is seen before the next
        // one.
        const RecordRead read = ReadRecord(engine_, source, number, &ContinueReading);
        // Three tries add 2; the test keeps a result with 0 tries from lowering the sum.
        if (read.tries > 1) report.retries += read.tries - 1;
        switch (read.outcome) {
            case RecordRead::Outcome::Read:
                ++report.read;
                observer.recordRead(read.record);
                break;
            case RecordRead::Outcome::Failed:
                report.missing.push_back(number);
                break;
            case RecordRead::Outcome::LineLost:
                // A lost line ends the whole run, unlike a failed record, which is noted and
                // passed over. The records from here on are not added to missing.
                report.lineLostAt = number;
                report.late = engine_.takeLateReplies();
                return report;
        }
    }
    report.late = engine_.takeLateReplies();
    return report;
}

// Expects ascending numbers. For 3, 5, 7, 8, 9 the inner loop stops at once on 3 and 5, then runs
// from 7 to 9, giving the parts "3", "5" and "7-9".
QString RecordList(const std::vector<int>& numbers) {
    QStringList parts;
    for (size_t i = 0; i < numbers.size();) {
        size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        parts << (last == i ? QString::number(numbers[i])
                            : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[last]));
        i = last + 1;
    }
    return parts.join(RecordsTexts::tr("、", "between record numbers"));
}

QString DownloadProblems(const DownloadReport& report, const QString& keptIn) {
    QStringList lines;
    if (!report.missing.empty()) {
        lines << RecordsTexts::tr("以下记录读取三次都没有得到完整的回复，没有读入：第 %1 条。")
                     .arg(RecordList(report.missing));
    }
    if (report.lineLostAt > 0) {
        lines << RecordsTexts::tr("端口没有打开或已断开：从第 %1 条起的记录都没有读到。")
                     .arg(report.lineLostAt);
    }
    if (report.late.count > 0) lines << LateRepliesText(report.late);
    // Decided before the keptIn line is added, so that line cannot make a message by itself. A
    // Stop or mere retries also give an empty text.
    if (lines.isEmpty()) return QString();
    if (!keptIn.isEmpty())
        lines << RecordsTexts::tr("已读到的 %1 条记录都在%2。").arg(report.read).arg(keptIn);
    return lines.join(QLatin1Char('\n'));
}
