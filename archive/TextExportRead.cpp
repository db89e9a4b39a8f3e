/*
 * Parses the text of an export line by line back into raw records, collecting a fault for a line
 * it cannot take and carrying on with the next. ReadTextExport checks a line from the outside in:
 * quotes and "@", number, field count, date, values, then repeats. The helpers above it return
 * nothing for text that does not fit, and the caller turns that into the matching fault. A line
 * adds one record, one fault, or nothing when it is blank or an exact repeat.
 */
#include "TextExportRead.h"

#include <QHash>

#include <optional>

namespace {

// The values a record can hold by the sign rule: up to hex 30FF positive, from hex 3100 on
// taken as the raw value less 65536.
constexpr qint64 kHighestHundredths = 0x30FF;
// 12544 - 65536 = -52992, so the text may run from -529.92 to 125.43.
constexpr qint64 kLowestHundredths = 0x3100 - 65536;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads two[0] and two[1] unchecked, so the view must hold two characters. "26" gives hex 26,
// which is 38, not 26.
std::optional<std::uint8_t> HexByte(QByteArrayView two) {
    const int high = HexDigit(two[0]), low = HexDigit(two[1]);
    if (high < 0 || low < 0) return std::nullopt;
    return std::uint8_t(high << 4 | low);
}

// "2026-12-05" and "09:30": each pair the stored byte's hex digits, as the export wrote it.
std::optional<std::array<std::uint8_t, 5>> DateOf(QByteArrayView day, QByteArrayView time) {
    if (day.size() != 10 || time.size() != 5 || !day.startsWith("20") || day[4] != '-' ||
        day[7] != '-' || time[2] != ':')
        return std::nullopt;
    // Offsets of year, month and day in the day text, then of hour and minute in the time text.
    // The digits are not held to a calendar, so the bytes come back just as they were written.
    const qsizetype at[5] = {2, 5, 8, 0, 3};
    std::array<std::uint8_t, 5> date{};
    for (int k = 0; k < 5; ++k) {
        const auto byte = HexByte((k < 3 ? day : time).sliced(at[k], 2));
        if (!byte) return std::nullopt;
        date[size_t(k)] = *byte;
    }
    return date;
}

// "-02.00", "123.45": hundredths; at most six digits before the point, as no record holds more.
std::optional<qint64> Hundredths(QByteArrayView field) {
    const bool negative = field.startsWith('-');
    if (negative) field = field.sliced(1);
    const qsizetype dot = field.indexOf('.');
    // Exactly two digits must follow the point, which makes the plain digit string a count of
    // hundredths: "-02.00" loses its sign, reads as 200 and returns -200. A second point fails the
    // digit test below.
    if (dot < 1 || dot > 6 || field.size() != dot + 3) return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (i == dot) continue;
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<int> RecordNumber(QByteArrayView text) {
    // Nine digits at most keep the sum below within an int.
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number >= 1 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

TextExportContent ReadTextExport(const QByteArray& file, int points) {
    TextExportContent content;
    // Where each record number stood, for repeats.
    QHash<int, size_t> byNumber;
    const QList<QByteArray> lines = file.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = QByteArrayView(lines[i]).trimmed();
        // A byte order mark can stand only at the start of the file; left in place, it would hide
        // the opening quote.
        if (i == 0 && line.startsWith("\xEF\xBB\xBF")) line = line.sliced(3).trimmed();
        if (line.isEmpty()) continue;
        ++content.lines;
        ImportLineFault fault;
        fault.line = int(i + 1);
        // Stores a copy of the fault, so text, count, point and otherLine must be set before the
        // call.
        const auto refuse = [&](ImportLineFault::What what) {
            fault.what = what;
            content.faults.push_back(fault);
        };
        const qsizetype at = line.lastIndexOf('@');
        // The length test turns away a lone quote, which would pass as both the opening and the
        // closing one. From here on "@" lies between the two quotes, so the slices below stay in
        // range.
        if (line.size() < 3 || !line.startsWith('"') || !line.endsWith('"') || at < 1) {
            refuse(ImportLineFault::What::NotARecordLine);
            continue;
        }
        const std::optional<int> number = RecordNumber(line.sliced(at + 1, line.size() - at - 2));
        if (!number) {
            fault.text = QString::fromUtf8(line.sliced(at + 1, line.size() - at - 2));
            refuse(ImportLineFault::What::BadNumber);
            continue;
        }
        std::vector<QByteArrayView> fields;
        const QByteArrayView body = line.sliced(1, at - 1);
        // Runs of spaces count as one separator, so values padded to a width still split cleanly.
        // The fields are views into lines[i], not copies.
        for (qsizetype from = 0; from < body.size();) {
            qsizetype to = body.indexOf(' ', from);
            if (to < 0) to = body.size();
            if (to > from) fields.push_back(body.sliced(from, to - from));
            from = to + 1;
        }
        if (int(fields.size()) != 2 + points) {
            fault.count = int(fields.size());
            refuse(ImportLineFault::What::WrongFieldCount);
            continue;
        }
        const auto date = DateOf(fields[0], fields[1]);
        if (!date) {
            fault.text = QString::fromUtf8(fields[0]) + ' ' + QString::fromUtf8(fields[1]);
            refuse(ImportLineFault::What::BadDate);
            continue;
        }
        Record record;
        record.number = *number;
        record.date = *date;
        record.values.reserve(size_t(points));
        // A continue inside this loop could not skip the line, so a nonzero fault.point carries
        // the failure out to the test after it.
        for (int p = 0; p < points && !fault.point; ++p) {
            const QByteArrayView field = fields[size_t(2 + p)];
            const std::optional<qint64> value = Hundredths(field);
            if (!value || *value < kLowestHundredths || *value > kHighestHundredths) {
                fault.point = p + 1;
                fault.text = QString::fromUtf8(field);
                refuse(value ? ImportLineFault::What::ValueOutOfRange
                             : ImportLineFault::What::BadValue);
                break;
            }
            // The range check makes this fit 16 bits: -200 becomes 65336, and the lowest value,
            // -52992, becomes 12544, hex 3100.
            record.values.push_back(std::uint16_t(*value < 0 ? *value + 65536 : *value));
        }
        if (fault.point) continue;
        if (const auto seen = byNumber.constFind(*number); seen != byNumber.constEnd()) {
            const ImportedLine& earlier = content.records[*seen];
            // An exact repeat leaves no fault, yet content.lines has counted it, so lines can
            // exceed records and faults together.
            if (earlier.record == record) continue;
            fault.count = *number;
            fault.otherLine = earlier.line;
            refuse(ImportLineFault::What::NumberTwice);
            continue;
        }
        // Must come before the push_back, while the size is still the new record's index. Refused
        // lines never get here, so a damaged line does not claim its number.
        byNumber.insert(*number, content.records.size());
        content.records.push_back({fault.line, std::move(record)});
    }
    return content;
}
