#pragma once

#include "Alarm.h"
#include "LiveValues.h"
#include "Record.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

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

/// An alarm of a station as the collector publishes it: the state a point shows now, or one
/// raise or clear.
struct AlarmMessage {
    /// Unknown only replaces a state published before that no value confirms any more.
    enum class State { Raised, Cleared, Unknown };

    std::uint8_t station = 0;
    /// 1 to 20; kStationPoint (0) for the communication alarm.
    int point = 0;
    State state = State::Unknown;
    /// The alarm raised or cleared; none for a point found inside with no alarm before.
    std::optional<AlarmLimit> limit{};
    /// High or low in hundredths, or the reads without a reply that raise the comms alarm.
    std::optional<qint32> limitValue{};
    /// The value of the read that made the state (hundredths; for comms the reads without a
    /// reply); none when no read made it.
    std::optional<qint32> value{};
    /// For a clear, the value furthest beyond the limit while the alarm stood.
    std::optional<qint32> extreme{};
    /// When the state began; for an event, when it happened.
    QDateTime since{};
    /// The first read (or record) outside of the run that raised the alarm.
    QDateTime outsideSince{};
    /// For a clear, when the alarm was raised.
    QDateTime raisedAt{};
    /// For an event of the stored records: the record that made it (its series and number,
    /// as the record payload names them); 0 for a live read.
    int series = 0;
    int record = 0;

    bool operator==(const AlarmMessage&) const = default;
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

/// {"line", "station", "point", "state" ("raised", "cleared", "unknown"), "limit" ("high",
/// "low", "noSensor", "comms"), "limitValue", "value", "extreme", "since", "outsideSince",
/// "raisedAt", "source" ("live" or "record"), "series" and "record" for a record's event}:
/// a key with nothing to say is left out. Values in units as the live values give them; the
/// communication alarm counts reads.
QByteArray Alarm(const QString& line, const AlarmMessage& message);

/// {"state": "online" or "offline", "time"}; without a valid time (the will) no "time".
QByteArray Presence(bool online, const QDateTime& time);

}  // namespace Payloads
