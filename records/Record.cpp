#include "Record.h"

#include "RecordLayout.h"

namespace {

// Hex 30: the high byte of 125.43, the largest positive value a record holds.
constexpr std::uint16_t kNegativeAboveHigh = 0x30;

int FromBcd(std::uint8_t byte) {
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

}  // namespace

qint64 StoredHundredths(std::uint16_t raw) {
    return (raw >> 8) > kNegativeAboveHigh ? qint64(raw) - 65536 : qint64(raw);
}

qint64 Record::hundredths(int point) const {
    return StoredHundredths(values[size_t(point)]);
}

QString Record::dateText() const {
    return QString::asprintf("20%02X-%02X-%02X %02X:%02X", date[0], date[1], date[2], date[3],
                             date[4]);
}

QDateTime Record::dateTime() const {
    const int year = FromBcd(date[0]), month = FromBcd(date[1]), day = FromBcd(date[2]);
    const int hour = FromBcd(date[3]), minute = FromBcd(date[4]);
    const QDate day0(2000 + year, month, day);
    const QTime time(hour, minute);
    if (year < 0 || !day0.isValid() || !time.isValid()) return {};
    return QDateTime(day0, time);
}

std::optional<Record> Record::FromData(int number, QByteArrayView data, int points) {
    const qsizetype need = 2 * qsizetype(RecordLayout::RecordRegisters(points));
    if (points < 0 || data.size() < need || std::uint8_t(data[0]) != RecordLayout::kRecordMarker)
        return std::nullopt;
    Record record;
    record.number = number;
    for (int k = 0; k < 5; ++k)
        record.date[size_t(k)] = std::uint8_t(data[1 + k]);
    record.values.resize(size_t(points));
    for (int p = 0; p < points; ++p)
        record.values[size_t(p)] =
            std::uint16_t(std::uint8_t(data[6 + 2 * p]) << 8 | std::uint8_t(data[7 + 2 * p]));
    return record;
}
