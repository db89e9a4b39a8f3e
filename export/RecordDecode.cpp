/*
 * Decodes one record into its date, its values in hundredths and its display line. ParseRecord
 * starts from text: it cuts the piece into fields, filters it, then reads five date fields
 * followed by high and low pairs. ParsedFromRecord starts from a record already decoded and has to
 * produce the same layout, so a change to the line or date format in one belongs in the other as
 * well.
 */
#include "RecordDecode.h"

#include "RecordText.h"

#include <algorithm>

namespace {

// Accepts only the characters 0 to 9, not other Unicode digits. An empty field gives false and so
// is passed through without padding.
bool AllDecimalDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

void AppendDateField(QString& to, QStringView field) {
    if (!AllDecimalDigits(field)) {
        to += field;
        return;
    }
    qsizetype first = 0;
    // Leading zeros go, but the last digit always stays: "007" becomes "7" and is padded to "07",
    // "000" becomes "0" and then "00", while "123" keeps all three digits.
    while (first < field.size() - 1 && field[first] == QLatin1Char('0'))
        ++first;
    const QStringView digits = field.sliced(first);
    if (digits.size() < 2) to += QLatin1Char('0');
    to += digits;
}

}  // namespace

QString DateField(QStringView field) {
    QString text;
    AppendDateField(text, field);
    return text;
}

QString DateText(const std::vector<QStringView>& fields) {
    QString text;
    text.reserve(17 + fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() +
                 fields[4].size());
    text += QLatin1String("20");
    AppendDateField(text, fields[0]);
    text += QLatin1Char('-');
    AppendDateField(text, fields[1]);
    text += QLatin1Char('-');
    AppendDateField(text, fields[2]);
    text += QLatin1Char(' ');
    AppendDateField(text, fields[3]);
    text += QLatin1Char(':');
    AppendDateField(text, fields[4]);
    text += QLatin1Char(' ');
    return text;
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
        // Checked after every digit, so value never exceeds 32 bits before the next multiplication
        // and a field of any length cannot overflow qint64. Leading zeros do no harm.
        if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    return value;
}

std::optional<qint64> DecodeValue(QStringView high, QStringView low) {
    std::optional<qint64> hi = HexField(high);
    if (!hi) return std::nullopt;
    // "0D01" reads as 3329, above 255, so "0D" is removed and "01" gives 1. "0D0D" is left empty
    // and gives nothing. The removal matches upper case only.
    if (*hi > 255) {
        hi = HexField(high.toString().remove(QLatin1String("0D")));
        if (!hi) return std::nullopt;
    }
    const std::optional<qint64> lo = HexField(low);
    if (!lo) return std::nullopt;
    return StoredHundredths(*hi, *lo);
}

ParsedRecord ParseRecord(int number, QStringView piece, int points) {
    ParsedRecord record;
    record.number = number;
    std::vector<QStringView> fields;
    fields.reserve(size_t(2 * points + 6));
    RecordFieldViews(piece, fields);
    // The filter guarantees at least nine fields, which DateText relies on when it reads fields 0
    // to 4 unchecked.
    if (!IsRecordPiece(fields)) return record;
    record.isRecord = true;
    record.date = DateText(fields);
    record.line.reserve(record.date.size() + 1 + 7 * points);
    record.line += record.date;
    // The date already ends in a blank, so two blanks stand between it and the first value.
    record.line += QLatin1Char(' ');
    record.hundredths.reserve(size_t(points));
    const qsizetype last = qsizetype(fields.size()) - 1;
    for (int point = 0; point < points; ++point) {
        const int k = 2 * point + 5;
        // Point 0 uses fields 5 and 6, point 1 fields 7 and 8. With ten fields, point 2 would
        // start at 9 and have no partner, so the loop stops; the record still counts as complete.
        if (k > last - 1) break;
        const std::optional<qint64> value = DecodeValue(fields[k], fields[k + 1]);
        // Values and line text gathered before the bad field are kept; complete stays false.
        if (!value) return record;
        record.hundredths.push_back(*value);
        AppendHundredths(record.line, *value);
        record.line += QLatin1Char(' ');
    }
    record.complete = true;
    return record;
}

ParsedRecord ParsedFromRecord(int number, const Record& record, int points) {
    ParsedRecord parsed;
    parsed.number = number;
    parsed.isRecord = true;
    parsed.date.reserve(17);
    record.appendDateText(parsed.date);
    parsed.date += QLatin1Char(' ');
    // A negative points would turn into a huge size_t, so it is raised to 0 first.
    const size_t values = std::min(record.values.size(), size_t(std::max(points, 0)));
    parsed.line.reserve(parsed.date.size() + 1 + 7 * qsizetype(values));
    parsed.line += parsed.date;
    parsed.line += QLatin1Char(' ');
    parsed.hundredths.reserve(values);
    for (size_t point = 0; point < values; ++point) {
        const qint64 value = record.hundredths(int(point));
        parsed.hundredths.push_back(value);
        AppendHundredths(parsed.line, value);
        parsed.line += QLatin1Char(' ');
    }
    parsed.complete = true;
    return parsed;
}
