#pragma once

#include "LiveValues.h"
#include "Record.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <compare>
#include <cstdint>

/// Where a station's records stand: a series (see CollectedRecord) and a record number.
struct RecordPosition {
    int series = 0;
    int number = 0;
    auto operator<=>(const RecordPosition&) const = default;
};

/// One record as the collector keeps and publishes it.
struct CollectedRecord {
    /// Counts the times the collector saw the recorder's memory cleared: record numbers start
    /// again at 1 with the next series, so station, series and number name a record.
    int series = 0;
    /// The record as read, its number the one in the recorder's memory.
    ::Record record;

    RecordPosition position() const { return {series, record.number}; }
};

/// What a station's line counts, as the traffic monitor counts them.
struct LineCounts {
    qint64 requests = 0;
    qint64 good = 0;
    qint64 timeouts = 0;
    qint64 crcErrors = 0;
};

namespace Payloads {

/// {"line", "station", "time" (ISO 8601 with its offset), "values" (a number a point of
/// the recorder, null where missing), "missing" (the point numbers, from 1, that did not come)}.
QByteArray Live(const QString& line, const LiveValues& values);

/// The version of the record payload: 2 since its values are numbers, as the live values'.
inline constexpr int kRecordFormat = 2;

/// {"format": 2, "line", "station", "series", "number", "date" (the record's own,
/// "2026-12-31 14:50"), "values" (a number a point by the stored records' sign rule, 25.0,
/// -2.0)}.
QByteArray Record(const QString& line, std::uint8_t station, const CollectedRecord& record);

/// The collector's state of one line: {"line", "state", "lastError", "requests", "good",
/// "timeouts", "crcErrors", "time"}.
QByteArray LineState(const QString& line, const QString& state, const QString& lastError,
                     const LineCounts& counts, const QDateTime& time);

/// {"state": "online" or "offline", "time"}; without a valid time (the will) no "time".
QByteArray Presence(bool online, const QDateTime& time);

}  // namespace Payloads
