#include "RecordCsv.h"

#include "Record.h"

QByteArray RecordCsvFile(const RecordSeries& series, const std::vector<int>& points) {
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += QStringLiteral("记录号,日期").toUtf8();
    for (const int point : points)
        bytes += QByteArray(",") + QByteArray::number(point + 1) + '#';
    bytes += "\r\n";
    for (const ChartRecord& record : series.records) {
        bytes += QByteArray::number(record.number);
        bytes += ',';
        // A record of the archive keeps its time alone; its date reads the same made from it.
        bytes += (record.date.isEmpty() ? ChartDateText(record.msecs) : record.date).toUtf8();
        for (const int point : points) {
            bytes += ',';
            bytes += FormatHundredths(record.hundredths[size_t(point)]).toLatin1();
        }
        bytes += "\r\n";
    }
    return bytes;
}
