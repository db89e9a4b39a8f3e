/*
 * Lays records out as a workbook and chooses its folder and file name. The writer's constructor
 * sets the header rows; both sources, a parse and records read back from text, then meet in the
 * add() that takes decoded hundredths and places the row by record number. The finished book
 * leaves through take().
 */
#include "WorkbookExport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString WorkbookFolder(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("data"));
}

QString MarkerFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("excel.bz"));
}

QString WorkbookBaseName(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    return QStringLiteral("%1-%2-%3-%4")
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour())
        .arg(time.minute());
}

QString FreeWorkbookPath(const QString& folder, const QString& base) {
    const QDir dir(folder);
    QString path = dir.filePath(base + QLatin1String(".xls"));
    // The plain name counts as the first, so numbering starts at 2: with 3-5-9-7.xls taken,
    // 3-5-9-7-2.xls is tried next.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir.filePath(QStringLiteral("%1-%2.xls").arg(base).arg(n));
    }
    return path;
}

// The clamp to kMostPoints is what keeps the fixed arrays in both add() overloads from being
// overrun.
RecordWorkbookWriter::RecordWorkbookWriter(int points)
    : points_(std::clamp(points, 0, kMostPoints)) {
    Worksheet& sheet = book_.sheet();
    // Row 1 holds the sensor serial numbers, which the program does not keep.
    sheet.setText(1, 1, QStringLiteral("传感器序列号"));
    sheet.setText(2, 1, QStringLiteral("日期"));
    // Point c stands in column c + 1, as the date takes column 1; add() starts its values at
    // column 2 to match.
    for (int c = 1; c <= points_; ++c) {
        sheet.setText(2, c + 1, QStringLiteral("%1#传感器").arg(c));
    }
}

bool RecordWorkbookWriter::add(int number, const QString& date, const qint64* hundredths,
                               size_t count) {
    // Two header rows come first: record 1 goes to row 3, and 65534 is the last number that fits
    // the 65536 rows.
    const int row = number + 2;
    if (number < 1 || row > Worksheet::kMaxRows) return false;
    Worksheet& sheet = book_.sheet();
    sheet.setText(row, 1, date);
    double values[kMostPoints];
    count = std::min(count, size_t(points_));
    for (size_t j = 0; j < count; ++j)
        values[j] = double(hundredths[j]) / 100.0;
    sheet.setNumbers(row, 2, values, int(count), format_);
    return true;
}

bool RecordWorkbookWriter::add(const Record& record) {
    QString date;
    date.reserve(17);
    record.appendDateText(date);
    date += QLatin1Char(' ');
    qint64 hundredths[kMostPoints];
    const size_t count = std::min(record.values.size(), size_t(points_));
    for (size_t j = 0; j < count; ++j)
        hundredths[j] = record.hundredths(int(j));
    return add(record.number, date, hundredths, count);
}

Workbook RecordWorkbook(const RecordParse& parse) {
    RecordWorkbookWriter writer(parse.points);
    for (const ParsedRecord& record : parse.records) {
        if (!record.isRecord) continue;
        writer.add(record.number, record.date, record.hundredths.data(), record.hundredths.size());
    }
    return writer.take();
}
