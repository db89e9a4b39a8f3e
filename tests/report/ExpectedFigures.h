#pragma once

// A point's figures as the report should give them, worked out here from the records
// themselves, apart from the report's own figures.
#include "Record.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <cmath>
#include <vector>

/// The first eight cells of a point's row (0..19): point, values, lowest and its time,
/// highest and its time, mean, missing-sensor values; dates as the report writes them.
inline QStringList ExpectedPointRow(const std::vector<Record>& records, int point) {
    int count = 0, missing = 0;
    qint64 lowest = 0, highest = 0, sum = 0;
    QString lowestAt, highestAt;
    for (const Record& record : records) {
        const qint64 value = record.hundredths(point);
        if (value == -1) {
            ++missing;
            continue;
        }
        const QString at = record.dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        if (count == 0 || value < lowest) lowest = value, lowestAt = at;
        if (count == 0 || value > highest) highest = value, highestAt = at;
        sum += value;
        ++count;
    }
    const auto text = [](qint64 hundredths) {
        return QStringLiteral("%1%2.%3")
            .arg(hundredths < 0 ? "-" : "")
            .arg(std::abs(hundredths) / 100)
            .arg(std::abs(hundredths) % 100, 2, 10, QLatin1Char('0'));
    };
    const QString none = QStringLiteral("—");
    if (count == 0)
        return {QStringLiteral("%1#").arg(point + 1),
                "0",
                none,
                none,
                none,
                none,
                none,
                QString::number(missing)};
    // The mean to the hundredth, a half away from zero.
    return {QStringLiteral("%1#").arg(point + 1),
            QString::number(count),
            text(lowest),
            lowestAt,
            text(highest),
            highestAt,
            text(std::llround(double(sum) / count)),
            QString::number(missing)};
}
