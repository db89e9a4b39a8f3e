#pragma once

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

    /// The value of a point in hundredths, by the stored records' sign rule: a high byte
    /// above hex 30 is a negative value (the raw value less 65536).
    qint64 hundredths(int point) const;
    /// "20" year "-" month "-" day " " hour ":" minute, each field the stored byte's two hex
    /// digits (as the exports have always written it), without a trailing blank.
    QString dateText() const;
    /// The date as a time of day in local time; invalid when a field is not a valid BCD date.
    QDateTime dateTime() const;

    bool operator==(const Record&) const = default;

    /// The record in data, the data bytes of one whole reply to the record read (after the
    /// address, function code and byte count, before the CRC): the marker 5B, five date
    /// bytes and two bytes a point. Nothing when the marker is missing or the bytes are
    /// fewer than points need.
    static std::optional<Record> FromData(int number, QByteArrayView data, int points);
};

/// The stored records' sign rule on one raw value, in hundredths.
qint64 StoredHundredths(std::uint16_t raw);
