#pragma once

#include "LiveValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

/// One record as the collector keeps and publishes it.
struct CollectedRecord {
    /// Counts the times the collector saw the recorder's memory cleared: record numbers start
    /// again at 1 with the next series, so station, series and number name a record.
    int series = 0;
    int number = 0;
    /// The record's data bytes as the record text holds them (" 5B 26 12 …").
    QString piece;
};

/// What a station's line counts, as the traffic monitor counts them.
struct LineCounts {
    qint64 requests = 0;
    qint64 good = 0;
    qint64 timeouts = 0;
    qint64 crcErrors = 0;
};

namespace Payloads {

/// {"line", "station", "time" (ISO 8601 with its offset), "values" (20 numbers, null where
/// missing), "missing" (the point numbers, from 1, that did not come)}.
QByteArray Live(const QString& line, const LiveValues& values);

/// {"line", "station", "series", "number", "date" (the record's own, "2026-12-31 14:50"),
/// "values" (20 texts as the text export writes them, "25.00")}.
QByteArray Record(const QString& line, std::uint8_t station, const CollectedRecord& record);

/// The collector's state of one line: {"line", "state", "lastError", "requests", "good",
/// "timeouts", "crcErrors", "time"}.
QByteArray LineState(const QString& line, const QString& state, const QString& lastError,
                     const LineCounts& counts, const QDateTime& time);

/// {"state": "online" or "offline", "time"}; without a valid time (the will) no "time".
QByteArray Presence(bool online, const QDateTime& time);

}  // namespace Payloads
