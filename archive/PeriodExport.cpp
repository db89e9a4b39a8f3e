#include "PeriodExport.h"

#include "Frames.h"
#include "PeriodFigures.h"
#include "RecordCsv.h"
#include "TextExport.h"
#include "WorkbookExport.h"

#include <numeric>

namespace PeriodExport {

namespace {

// The record text the download leaves in the box for these records: each record's data
// bytes, marker first, as blank-led hex. The page's exports are parsed from it.
QString BoxText(const std::vector<ArchivedRecord>& records) {
    QString text;
    text.reserve(qsizetype(records.size()) * 140);
    QByteArray data;
    for (const ArchivedRecord& archived : records) {
        const Record& record = archived.record;
        data.clear();
        data.append(char(0x5B));
        for (const std::uint8_t byte : record.date)
            data.append(char(byte));
        for (const std::uint16_t value : record.values)
            data.append(char(value >> 8)).append(char(value & 0xFF));
        text += ShowHex(data);
    }
    return text;
}

}  // namespace

RecordParse ParseOf(const std::vector<ArchivedRecord>& records) {
    return ParseRecordText(BoxText(records), 0);
}

QByteArray TextFile(const std::vector<ArchivedRecord>& records) {
    return TextExportFile(ParseOf(records));
}

int MostWorkbookRecords() {
    return Worksheet::kMaxRows - 2;
}

std::optional<Workbook> WorkbookOf(const std::vector<ArchivedRecord>& records) {
    if (records.size() > size_t(MostWorkbookRecords())) return std::nullopt;
    return RecordWorkbook(ParseOf(records));
}

QByteArray CsvFile(const std::vector<ArchivedRecord>& records) {
    RecordSeries series = ChartSeriesOf(records);
    for (size_t k = 0; k < series.records.size(); ++k)
        series.records[k].number = int(k) + 1;
    std::vector<int> points(kChartPoints);
    std::iota(points.begin(), points.end(), 0);
    return RecordCsvFile(series, points);
}

}  // namespace PeriodExport
