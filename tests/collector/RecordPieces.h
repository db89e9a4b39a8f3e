#pragma once

#include "Record.h"

#include <QString>

/// The data of record number as the record text holds it: the marker 5B, the date 26-12-05
/// 09:mm, then point p holds number * 100 + p (so every record's bytes tell which it is).
inline QString RecordPieceOf(int number) {
    QString piece = QStringLiteral(" 5B 26 12 05 09 %1").arg(number % 60, 2, 10, QLatin1Char('0'));
    for (int p = 0; p < 20; ++p) {
        const int value = (number * 100 + p) & 0xFFFF;
        piece += QStringLiteral(" %1 %2")
                     .arg(value >> 8, 2, 16, QLatin1Char('0'))
                     .arg(value & 0xFF, 2, 16, QLatin1Char('0'))
                     .toUpper();
    }
    return piece;
}

/// Record number as the collector reads it: the record of RecordPieceOf(number).
inline Record RecordOf(int number) {
    return *Record::FromData(number, QByteArray::fromHex(RecordPieceOf(number).toLatin1()), 20);
}
