/*
 * Builds the contents of the export files from a period's archived records, in the order given.
 * Text and workbook share the parse made by ParseOf; the CSV is made from the chart series
 * instead.
 */
#include "PeriodExport.h"

#include "PeriodFigures.h"
#include "RecordCsv.h"
#include "TextExport.h"
#include "WorkbookExport.h"

#include <numeric>

namespace PeriodExport {

RecordParse ParseOf(const std::vector<ArchivedRecord>& records) {
    std::vector<Record> plain;
    plain.reserve(records.size());
    for (const ArchivedRecord& archived : records)
        plain.push_back(archived.record);
    return ParseRecords(plain, 0, kBuiltRecorder);
}

QByteArray TextFile(const std::vector<ArchivedRecord>& records) {
    return TextExportFile(ParseOf(records));
}

int MostWorkbookRecords() {
    return Worksheet::kMaxRows - 2;
}

std::optional<Workbook> WorkbookOf(const std::vector<ArchivedRecord>& records) {
    // Checked before the parse is built, so too many records cost no work.
    if (records.size() > size_t(MostWorkbookRecords())) return std::nullopt;
    return RecordWorkbook(ParseOf(records));
}

QByteArray CsvFile(const std::vector<ArchivedRecord>& records) {
    RecordSeries series = ChartSeriesOf(records);
    // Numbers from several series can repeat, so they are replaced by 1, 2, 3 and so on.
    for (size_t k = 0; k < series.records.size(); ++k)
        series.records[k].number = int(k) + 1;
    std::vector<int> points(kChartPoints);
    std::iota(points.begin(), points.end(), 0);
    return RecordCsvFile(series, points);
}

}  // namespace PeriodExport
