#pragma once

#include "RecordSeries.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// One line of a text export as "导出数据为记事本TXT" writes it: the date, two blanks, the 20
/// values each with a blank after it, "@" and the record number, in quotes, CR LF.
inline QByteArray ExportLine(const QString& date, const std::vector<QString>& values, int number) {
    QString line = QStringLiteral("\"") + date + QStringLiteral("  ");
    for (const QString& value : values)
        line += value + QLatin1Char(' ');
    return (line + QStringLiteral("@%1\"\r\n").arg(number)).toUtf8();
}

/// The 20 values of a record, point k holding base + k hundredths, as the export writes them.
std::vector<QString> ValuesFrom(int base);
