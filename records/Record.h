#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// One stored record as the recorder keeps it, decoded once from the reply's data bytes: its
/// number in the record memory, its own date and one raw 16-bit value a point.
struct Record {
    int number = 0;  ///< counted from 1, as the memory is addressed
    /// Year within the century, month, day, hour and minute, binary-coded decimal as stored.
    std::array<std::uint8_t, 5> date{};
    /// One value a point, point 1 first, as the recorder sent it (high byte first).
    std::vector<std::uint16_t> values;

    /// The value of a point in hundredths, by the stored records' sign rule (StoredHundredths).
    qint64 hundredths(int point) const;
    /// "20" year "-" month "-" day " " hour ":" minute, each field the stored byte's two hex
    /// digits (as the exports have always written it), without a trailing blank.
    QString dateText() const;
    /// The same, appended to text.
    void appendDateText(QString& text) const;
    /// The date as a time of day in local time; invalid when a field is not a valid BCD date.
    QDateTime dateTime() const;
    /// The date as UTC milliseconds since the epoch, the charts' time base (a record's date
    /// has no zone); nothing when a field is not a valid BCD date.
    std::optional<qint64> dateMs() const;

    /// The data bytes the record came in: the marker 5B, the date, two bytes a value.
    QByteArray data() const;

    bool operator==(const Record&) const = default;

    /// The record in data, the data bytes of one whole reply to the record read (after the
    /// address, function code and byte count, before the CRC): the marker 5B, five date
    /// bytes and two bytes a point. Nothing when the marker is missing or the bytes are
    /// fewer than points need.
    static std::optional<Record> FromData(int number, QByteArrayView data, int points);
};

/// The stored records' sign rule, the recorder's own: a high byte above hex 30 makes the value
/// negative (high x 256 + low, less 65536), so hex 30FF (125.43) is the largest positive value
/// and hex 3100 (-529.92) the lowest. In hundredths. The high byte of text read back by hand
/// may exceed a byte; it is taken as it stands.
inline qint64 StoredHundredths(qint64 high, qint64 low) {
    constexpr qint64 kNegativeAboveHigh = 0x30;  // the high byte of 125.43
    return high > kNegativeAboveHigh ? high * 256 + low - 65536 : high * 256 + low;
}
/// The same on one raw value.
inline qint64 StoredHundredths(std::uint16_t raw) {
    return StoredHundredths(raw >> 8, raw & 0xFF);
}
/// The raw value a record holds for hundredths, the sign rule undone; nothing for hundredths
/// no record can hold (above 125.43 or below -529.92).
inline std::optional<std::uint16_t> StoredRaw(qint64 hundredths) {
    if (hundredths < StoredHundredths(0x3100) || hundredths > StoredHundredths(0x30FF))
        return std::nullopt;
    return std::uint16_t(hundredths < 0 ? hundredths + 65536 : hundredths);
}

/// Hundredths in the "00.00" format of stored records: at least two integer digits, exactly
/// two decimals and a leading minus for negative values (-200 gives "-02.00", 12345 gives
/// "123.45").
QString FormatHundredths(qint64 hundredths);
/// The same, appended to text.
void AppendHundredths(QString& text, qint64 hundredths);
