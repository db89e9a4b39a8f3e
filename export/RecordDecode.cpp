#include "RecordDecode.h"

#include "RecordText.h"

namespace {

constexpr int kPoints = 20;
constexpr qint64 kNegativeAbove = 48;  // hex 30: the high byte of 125.43, the largest positive

bool AllDecimalDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

}  // namespace

QString DateField(const QString& field) {
    if (!AllDecimalDigits(field)) return field;
    qsizetype first = 0;
    while (first < field.size() - 1 && field[first] == QLatin1Char('0'))
        ++first;
    const QString digits = field.sliced(first);
    return digits.size() < 2 ? QLatin1Char('0') + digits : digits;
}

QString DateText(const QStringList& fields) {
    return QLatin1String("20") + DateField(fields[0]) + QLatin1Char('-') + DateField(fields[1]) +
           QLatin1Char('-') + DateField(fields[2]) + QLatin1Char(' ') + DateField(fields[3]) +
           QLatin1Char(':') + DateField(fields[4]) + QLatin1Char(' ');
}

std::optional<qint64> HexField(QStringView field) {
    if (field.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : field) {
        int digit;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = c.unicode() - '0';
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) {
            digit = c.unicode() - 'A' + 10;
        } else if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) {
            digit = c.unicode() - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
        if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    return value;
}

std::optional<qint64> DecodeValue(QString high, QStringView low) {
    std::optional<qint64> hi = HexField(high);
    if (!hi) return std::nullopt;
    if (*hi > 255) {
        high.remove(QLatin1String("0D"));
        hi = HexField(high);
        if (!hi) return std::nullopt;
    }
    const std::optional<qint64> lo = HexField(low);
    if (!lo) return std::nullopt;
    qint64 raw = *hi * 256 + *lo;
    if (*hi > kNegativeAbove) raw -= 65536;
    return raw;
}

QString FormatHundredths(qint64 hundredths) {
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

ParsedRecord ParseRecord(int number, const QString& piece) {
    ParsedRecord record;
    record.number = number;
    const QStringList fields = RecordFields(piece);
    if (!IsRecordPiece(fields)) return record;
    record.isRecord = true;
    record.date = DateText(fields);
    record.line = record.date + QLatin1Char(' ');
    const qsizetype last = fields.size() - 1;
    for (int point = 0; point < kPoints; ++point) {
        const int k = 2 * point + 5;
        if (k > last - 1) break;
        const std::optional<qint64> value = DecodeValue(fields[k], fields[k + 1]);
        if (!value) return record;
        record.hundredths.push_back(*value);
        record.line += FormatHundredths(*value) + QLatin1Char(' ');
    }
    record.complete = true;
    return record;
}
