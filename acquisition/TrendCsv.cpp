/*
 * Turns a stretch of the history into CSV text and writes it to disk. TrendCsvLines picks and
 * formats the values, TrendCsvFile wraps those lines into the bytes of a file, and WriteWholeFile
 * stores them.
 */
#include "TrendCsv.h"

#include "TrendHistory.h"
#include "ValueDecoder.h"
#include "WholeFileWrite.h"

#include <QDateTime>

QString TrendCsvHeader() {
    return QStringLiteral("时间,设备地址,测点,数值");
}

QStringList TrendCsvLines(const TrendHistory& history, int station, const std::vector<int>& points,
                          qint64 fromMs, qint64 toMs) {
    QStringList lines;
    // Times are whole milliseconds, so the first read at or after toMs + 1 ends the range with
    // toMs itself included.
    const qsizetype end = history.lowerBound(toMs + 1);
    for (qsizetype i = history.lowerBound(fromMs); i < end; ++i) {
        const TrendRead& read = history.at(i);
        if (read.station != station) continue;
        const QString time = QDateTime::fromMSecsSinceEpoch(read.msecs)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        for (const int point : points) {
            if (point < 0 || point >= kValueBoxCount) continue;
            const qint32 value = read.hundredths[size_t(point)];
            if (value == TrendRead::kNotAsked) continue;
            const QString shown = value == TrendRead::kMissing ? QString() : FormatValue(value);
            // Points count from 0 in the code and from 1 in the file: point 0 is written as 1#.
            lines.append(
                QStringLiteral("%1,%2,%3#,%4").arg(time).arg(station).arg(point + 1).arg(shown));
        }
    }
    return lines;
}

// With no lines the result is still the mark and the header, so it is never empty.
QByteArray TrendCsvFile(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += TrendCsvHeader().toUtf8();
    bytes += "\r\n";
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why) {
    return WholeFileWrite::Replace(path, bytes, why);
}
