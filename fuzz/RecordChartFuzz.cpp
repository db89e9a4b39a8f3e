// A text export opened in the record chart, or given to recorder-cli chart, as a hand edit or
// a wrong file leaves it: the records read, their gaps, figures, curves and data file.
#include "FuzzCheck.h"
#include "PointStats.h"
#include "RecordCsv.h"
#include "RecordCurves.h"
#include "RecordSeries.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Check(const RecordSeries& series, const QString& text) {
    for (size_t i = 0; i < series.records.size(); ++i) {
        const ChartRecord& record = series.records[i];
        // The date read is the date written: no record gets a date it does not show.
        FUZZ_EXPECT(ChartDateText(record.msecs) == record.date, record.date);
        FUZZ_EXPECT(i > 0 || !record.gapBefore, text);
        // Every record lies in the whole view, wherever it stands in the file.
        FUZZ_EXPECT(record.msecs >= series.earliestMs() && record.msecs <= series.latestMs(),
                    record.date);
    }
    FUZZ_EXPECT(series.intervalMs >= 0, text);
    std::vector<int> all;
    for (int point = 0; point < kChartPoints; ++point)
        all.push_back(point);
    for (const PointStats& stats : StatsOf(series, all, series.earliestMs(), series.latestMs())) {
        FUZZ_EXPECT(stats.count + stats.missing <= int(series.records.size()), text);
        if (stats.count == 0) continue;
        FUZZ_EXPECT(stats.lowest <= stats.highest, text);
        FUZZ_EXPECT(stats.mean >= stats.lowest - 1e-6 && stats.mean <= stats.highest + 1e-6, text);
    }
    const std::vector<TrendRuns> curves =
        RecordCurves(series, all, series.earliestMs(), series.latestMs(), 500);
    FUZZ_EXPECT(curves.size() == all.size(), text);
    // A pixel column keeps at most four of its values (first, lowest, highest, last), so
    // records of one date may give more points than records, never more than four each.
    for (const TrendRuns& runs : curves) {
        size_t points = 0;
        for (const auto& run : runs) {
            FUZZ_EXPECT(!run.empty(), text);
            points += run.size();
        }
        FUZZ_EXPECT(points <= 4 * series.records.size(), text);
    }
    const QByteArray csv = RecordCsvFile(series, all);
    FUZZ_EXPECT(csv.count("\r\n") == qsizetype(series.records.size()) + 1, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RecordSeries file = SeriesFromTextExport(bytes);
    // A number is bounded where it is read, so that its neighbour's number is one more.
    for (const ChartRecord& record : file.records)
        FUZZ_EXPECT(record.number >= 0 && record.number <= kHighestRecordNumber, record.date);
    qsizetype lines = 0;
    for (const QByteArray& line : bytes.split('\n'))
        if (!QString::fromUtf8(line).trimmed().isEmpty()) ++lines;
    FUZZ_EXPECT(qsizetype(file.records.size()) + file.skipped.size() <= lines,
                QString::fromUtf8(bytes));
    Check(file, QString::fromUtf8(bytes));
    // The same bytes as the record text of txtReceive.
    const QString text = FuzzText(std::string(bytes.constData(), size_t(bytes.size())));
    Check(SeriesFromRecordText(text), text);
    return 0;
}
