/*
 * Converts a record's date and values between the recorder's bytes and what a database row stores.
 * Dates become integers that can be compared and searched by range, and values become a byte
 * string. DateKey() and DateBytes() undo each other, as do ValuesBlob() and ValuesOf(); the
 * calendar overloads end in DateKey() too, so their results compare directly with stored keys.
 */
#include "ArchiveRecord.h"

namespace ArchiveRow {

namespace {

// Takes 0 to 99, one decimal digit per half byte: 59 becomes 0x59.
std::uint8_t Bcd(int value) {
    return std::uint8_t((value / 10) << 4 | (value % 10));
}

}  // namespace

qint64 DateKey(const std::array<std::uint8_t, 5>& date) {
    qint64 key = 0;
    // 15 March 2024, 08:30 is the bytes 24 03 15 08 30 and gives 0x2403150830.
    for (const std::uint8_t byte : date)
        key = key << 8 | byte;
    return key;
}

std::array<std::uint8_t, 5> DateBytes(qint64 key) {
    std::array<std::uint8_t, 5> date{};
    for (int k = 4; k >= 0; --k) {
        date[size_t(k)] = std::uint8_t(key & 0xFF);
        key >>= 8;
    }
    return date;
}

qint64 DateKeyOf(const QDateTime& moment) {
    const QDate day = moment.date();
    // An invalid moment has year 0 and ends here as well.
    if (day.year() < 2000) return 0;
    if (day.year() > 2099) return DateKey({0x99, 0x12, 0x31, 0x23, 0x59});
    const QTime time = moment.time();
    return DateKey({Bcd(day.year() - 2000), Bcd(day.month()), Bcd(day.day()), Bcd(time.hour()),
                    Bcd(time.minute())});
}

qint64 DateKeyOf(const QDate& day, bool endOfDay) {
    return DateKeyOf(QDateTime(day, endOfDay ? QTime(23, 59) : QTime(0, 0)));
}

QByteArray ValuesBlob(const std::vector<std::uint16_t>& values) {
    QByteArray blob(qsizetype(2 * values.size()), Qt::Uninitialized);
    for (size_t p = 0; p < values.size(); ++p) {
        blob[qsizetype(2 * p)] = char(values[p] >> 8);
        blob[qsizetype(2 * p + 1)] = char(values[p] & 0xFF);
    }
    return blob;
}

std::optional<std::vector<std::uint16_t>> ValuesOf(const QByteArray& blob) {
    if (blob.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint16_t> values(size_t(blob.size() / 2));
    for (size_t p = 0; p < values.size(); ++p)
        values[p] = std::uint16_t(std::uint8_t(blob[qsizetype(2 * p)]) << 8 |
                                  std::uint8_t(blob[qsizetype(2 * p + 1)]));
    return values;
}

}  // namespace ArchiveRow
