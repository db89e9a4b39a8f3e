#include "Payloads.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Payloads {

namespace {

QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString IsoTime(const QDateTime& time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

}  // namespace

QByteArray Live(const QString& line, const LiveValues& values) {
    QJsonArray numbers;
    QJsonArray missing;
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

QByteArray Presence(bool online, const QDateTime& time) {
    QJsonObject object{{"state", online ? QStringLiteral("online") : QStringLiteral("offline")}};
    // The will is set at connect time; a time there would be the connect's, not the loss's.
    if (time.isValid()) object.insert("time", IsoTime(time));
    return Compact(object);
}

}  // namespace Payloads
