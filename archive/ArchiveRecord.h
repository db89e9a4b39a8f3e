#pragma once

#include "Record.h"

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// One record as the archive returns it: the record value and the series it belongs to.
struct ArchivedRecord {
    int series = 0;  ///< 1 for a recorder's first series; a clear starts the next
    Record record;

    bool operator==(const ArchivedRecord&) const = default;
};

/// How a record's date and values are kept in a row.
namespace ArchiveRow {

/// The five BCD date bytes as one number, year byte first. For valid dates its order is the
/// order of time, so periods are ranges of it; an invalid date keeps its bytes exactly.
qint64 DateKey(const std::array<std::uint8_t, 5>& date);
std::array<std::uint8_t, 5> DateBytes(qint64 key);

/// The key of a local date and time, seconds dropped; years before 2000 give the first key
/// and years after 2099 the last, as the recorder counts years within the century.
qint64 DateKeyOf(const QDateTime& moment);
/// The key of the last minute before the day after `day`, for a period that ends with it.
qint64 DateKeyOf(const QDate& day, bool endOfDay);

/// Two bytes a value, high byte first, as the recorder sent them.
QByteArray ValuesBlob(const std::vector<std::uint16_t>& values);
/// The values of a blob; nothing when its length is odd.
std::optional<std::vector<std::uint16_t>> ValuesOf(const QByteArray& blob);

}  // namespace ArchiveRow
