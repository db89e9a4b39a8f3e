/*
 * Turns the collector's values, records, line states, alarms and presence into the JSON bytes that
 * go out as messages. Each builder fills one object from its arguments alone and passes it through
 * the same compact writer, so no state is kept and the order of calls does not matter. Readings
 * held in hundredths leave as plain numbers in units, and moments leave as ISO 8601 text with
 * their offset.
 */
#include "Payloads.h"

#include "AlarmKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Payloads {

namespace {

// QJsonObject keeps its keys sorted, so the order they are listed in by the builders below does
// not show in the payload.
QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Qt writes a local time in ISO format without its offset; fixing the offset first makes it
// appear, as in 14:50:00.000+08:00.
QString IsoTime(const QDateTime& time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

}  // namespace

QByteArray Live(const QString& line, const LiveValues& values) {
    QJsonArray numbers;
    QJsonArray missing;
    // A missing point still takes its place as null, so entry k is always point k + 1: three
    // points with the second missing give values [25, null, 24.5] and missing [2].
    for (int k = 0; k < values.points; ++k) {
        if (values.has(k)) {
            numbers.append(values.hundredths[size_t(k)] / 100.0);
        } else {
            numbers.append(QJsonValue::Null);
            missing.append(k + 1);
        }
    }
    return Compact({{"line", line},
                    {"station", int(values.station)},
                    {"time", IsoTime(values.time)},
                    {"values", numbers},
                    {"missing", missing}});
}

QByteArray Record(const QString& line, std::uint8_t station, const CollectedRecord& record) {
    // Inside this namespace the plain name Record means the function, so the type needs its
    // leading colons.
    const ::Record& read = record.record;
    QJsonArray values;
    for (int p = 0; p < int(read.values.size()); ++p)
        values.append(double(read.hundredths(p)) / 100.0);
    return Compact({{"format", kRecordFormat},
                    {"line", line},
                    {"station", int(station)},
                    {"series", record.series},
                    {"number", read.number},
                    {"date", read.dateText()},
                    {"values", values}});
}

QByteArray LineState(const QString& line, const QString& state, const QString& lastError,
                     const LineCounts& counts, const QDateTime& time) {
    return Compact({{"line", line},
                    {"state", state},
                    {"lastError", lastError},
                    {"requests", counts.requests},
                    {"good", counts.good},
                    {"timeouts", counts.timeouts},
                    {"crcErrors", counts.crcErrors},
                    {"time", IsoTime(time)}});
}

QByteArray Alarm(const QString& line, const AlarmMessage& message) {
    const bool comms = message.limit == AlarmLimit::Comms;
    // A comms alarm counts reads; every other figure is a value in hundredths.
    const auto figure = [comms](qint32 number) {
        // A comms figure of 3 stays 3, while 2550 of another limit becomes 25.5.
        return comms ? QJsonValue(number) : QJsonValue(number / 100.0);
    };
    QJsonObject object{
        {"line", line},
        {"station", int(message.station)},
        {"point", message.point},
        {"source", message.record > 0 ? QStringLiteral("record") : QStringLiteral("live")}};
    switch (message.state) {
        case AlarmMessage::State::Raised:
            object.insert("state", QStringLiteral("raised"));
            break;
        case AlarmMessage::State::Cleared:
            object.insert("state", QStringLiteral("cleared"));
            break;
        case AlarmMessage::State::Unknown:
            object.insert("state", QStringLiteral("unknown"));
            break;
    }
    if (message.limit) object.insert("limit", LimitKey(*message.limit));
    if (message.limitValue) object.insert("limitValue", figure(*message.limitValue));
    if (message.value) object.insert("value", figure(*message.value));
    if (message.extreme) object.insert("extreme", figure(*message.extreme));
    // An invalid time leaves its key out instead of giving an empty text.
    const auto time = [&object](const char* key, const QDateTime& when) {
        if (when.isValid()) object.insert(QLatin1String(key), IsoTime(when));
    };
    time("since", message.since);
    time("outsideSince", message.outsideSince);
    time("raisedAt", message.raisedAt);
    // Series 0 is a valid series, so the record number, which starts at 1, decides whether both
    // keys are written.
    if (message.record > 0) {
        object.insert("series", message.series);
        object.insert("record", message.record);
    }
    return Compact(object);
}

QByteArray Presence(bool online, const QDateTime& time) {
    QJsonObject object{{"state", online ? QStringLiteral("online") : QStringLiteral("offline")}};
    // The will is set at connect time; a time there would be the connect's, not the loss's.
    if (time.isValid()) object.insert("time", IsoTime(time));
    return Compact(object);
}

}  // namespace Payloads
