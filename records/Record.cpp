/*
 * Converts a stored record between the recorder's bytes and the forms the program shows.
 * FromData() checks and decodes a reply, and data() writes the same layout back: marker, five date
 * bytes, then two bytes a point. The date stays in its stored BCD bytes, so the text form prints
 * them unchecked, while dateTime() and dateMs() decode them and can come back empty.
 */
#include "Record.h"

#include "RecordLayout.h"

namespace {

// The Julian day of 1970-01-01.
constexpr qint64 kEpochDay = 2440588;

// Gives -1 when either half is not a decimal digit: 0x25 gives 25, 0x1A gives -1.
int FromBcd(std::uint8_t byte) {
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

void PutHexByte(QChar* at, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    at[0] = QLatin1Char(kDigits[byte >> 4]);
    at[1] = QLatin1Char(kDigits[byte & 0x0F]);
}

}  // namespace

void AppendHundredths(QString& text, qint64 hundredths) {
    // Built from the right: two decimals and at least two integer digits.
    char digits[24];
    int n = 0;
    // Adding 1 before the negation keeps the lowest qint64 from overflowing: -200 becomes 199,
    // then 200.
    quint64 magnitude = hundredths < 0 ? quint64(-(hundredths + 1)) + 1 : quint64(hundredths);
    // At least four places are written, so 5 gives "00.05"; for -200 the buffer holds "00.20-",
    // which is read backwards as "-02.00".
    for (int place = 0; place < 4 || magnitude > 0; ++place) {
        if (place == 2) digits[n++] = '.';
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (hundredths < 0) digits[n++] = '-';
    while (n > 0)
        text += QLatin1Char(digits[--n]);
}

QString FormatHundredths(qint64 hundredths) {
    QString text;
    AppendHundredths(text, hundredths);
    return text;
}

// The index counts from 0, so point 1 is index 0; it is not range-checked and must be below
// values.size().
qint64 Record::hundredths(int point) const {
    return StoredHundredths(values[size_t(point)]);
}

void Record::appendDateText(QString& text) const {
    // Written into place: an export of a full memory makes 2849 of them.
    static constexpr char16_t kShape[] = u"20..-..-.. ..:..";
    // Offsets of the dot pairs in kShape; the byte 0x25 at offset 2 completes "2025".
    constexpr int kAt[5] = {2, 5, 8, 11, 14};
    QChar field[16];
    for (int i = 0; i < 16; ++i)
        field[i] = QChar(kShape[i]);
    for (int k = 0; k < 5; ++k)
        PutHexByte(field + kAt[k], date[size_t(k)]);
    text.append(field, 16);
}

QString Record::dateText() const {
    QString text;
    text.reserve(16);
    appendDateText(text);
    return text;
}

QDateTime Record::dateTime() const {
    const int year = FromBcd(date[0]), month = FromBcd(date[1]), day = FromBcd(date[2]);
    const int hour = FromBcd(date[3]), minute = FromBcd(date[4]);
    const QDate day0(2000 + year, month, day);
    const QTime time(hour, minute);
    // The year needs its own test: -1 would make 1999, a valid year, whereas a -1 in the other
    // fields already makes the date or time invalid.
    if (year < 0 || !day0.isValid() || !time.isValid()) return {};
    return QDateTime(day0, time);
}

std::optional<qint64> Record::dateMs() const {
    // From the day number: a year of records through QDateTime would take seconds.
    const int year = FromBcd(date[0]), month = FromBcd(date[1]), day = FromBcd(date[2]);
    const int hour = FromBcd(date[3]), minute = FromBcd(date[4]);
    if (year < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    const QDate civil(2000 + year, month, day);
    if (!civil.isValid()) return std::nullopt;
    // Whole days since the epoch plus the minutes of the day: 2000-01-01 01:30 is 10957 days and
    // 90 minutes, 946690200000 ms.
    return (civil.toJulianDay() - kEpochDay) * 86400000 + (hour * 60 + minute) * 60000LL;
}

QByteArray Record::data() const {
    QByteArray bytes;
    bytes.reserve(qsizetype(6 + 2 * values.size()));
    bytes.append(char(RecordLayout::kRecordMarker));
    for (const std::uint8_t byte : date)
        bytes.append(char(byte));
    for (const std::uint16_t value : values)
        bytes.append(char(value >> 8)).append(char(value & 0xFF));
    return bytes;
}

std::optional<Record> Record::FromData(int number, QByteArrayView data, int points) {
    const qsizetype need = 2 * qsizetype(RecordLayout::RecordRegisters(points));
    // The size is tested before data[0] is touched; bytes beyond the need are ignored.
    if (points < 0 || data.size() < need || std::uint8_t(data[0]) != RecordLayout::kRecordMarker)
        return std::nullopt;
    Record record;
    record.number = number;
    for (int k = 0; k < 5; ++k)
        record.date[size_t(k)] = std::uint8_t(data[1 + k]);
    record.values.resize(size_t(points));
    // The casts to unsigned matter where char is signed: a low byte of 0xFF would otherwise extend
    // to a negative number and overwrite the high byte in the OR.
    for (int p = 0; p < points; ++p)
        record.values[size_t(p)] =
            std::uint16_t(std::uint8_t(data[6 + 2 * p]) << 8 | std::uint8_t(data[7 + 2 * p]));
    return record;
}
