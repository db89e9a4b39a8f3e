#include "WorkbookExport.h"

#include <QDir>
#include <QFileInfo>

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
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir.filePath(QStringLiteral("%1-%2.xls").arg(base).arg(n));
    }
    return path;
}

Workbook RecordWorkbook(const RecordParse& parse) {
    Workbook book;
    Worksheet& sheet = book.sheet();
    // Row 1 holds the sensor serial numbers, which the program does not keep.
    sheet.setText(1, 1, QStringLiteral("传感器序列号"));
    sheet.setText(2, 1, QStringLiteral("日期"));
    for (int c = 1; c <= kWorkbookPoints; ++c) {
        sheet.setText(2, c + 1, QStringLiteral("%1#传感器").arg(c));
    }
    const QString format = ValueFormat();
    for (const ParsedRecord& record : parse.records) {
        if (!record.isRecord) continue;
        const int row = record.number + 2;
        sheet.setText(row, 1, record.date);
        for (size_t j = 0; j < record.hundredths.size(); ++j) {
            sheet.setNumber(row, int(j) + 2, double(record.hundredths[j]) / 100.0, format);
        }
    }
    return book;
}
