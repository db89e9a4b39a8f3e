/*
 * Converts the standing alarms to JSON and back, and keeps that JSON on disk. Save passes the
 * output of Text to a whole-file replacement; Load checks existence and size, then gives the bytes
 * to Parse, which checks the format and version and has AlarmOf validate the entries one by one.
 * The reader is strict: one bad entry refuses the whole list. An empty list and no list are
 * different results, so callers must keep them apart. Text and AlarmOf share their key names and
 * have to change together.
 */
#include "AlarmStateFile.h"

#include "AlarmKeys.h"
#include "AlarmLimits.h"
#include "FileErrors.h"
#include "JsonKeys.h"
#include "WholeFileWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace AlarmStateFile {

namespace {

// Far more than 247 stations of 21 alarms each could ever write.
constexpr qint64 kLargest = 16 << 20;

// Null stands for an invalid time, and TimeOf turns it back into one. Milliseconds are kept, so
// eight o'clock at UTC+8 ends in "T08:00:00.000+08:00".
QJsonValue TimeValue(const QDateTime& time) {
    if (!time.isValid()) return QJsonValue::Null;
    // With its offset from UTC, so that it means the same instant after any restart.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A time, or invalid for null; nothing for anything else.
std::optional<QDateTime> TimeOf(const QJsonValue& value) {
    // Null yields a present but invalid QDateTime, whereas an empty optional means damage. A
    // missing key is undefined, not null, and so fails the string test below and counts as damage.
    if (value.isNull()) return QDateTime();
    if (!value.isString()) return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<Alarm> AlarmOf(const QJsonObject& entry) {
    // The range asked for below is -2147483647 to 2147483647, which is what makes the later casts
    // to qint32 and int lossless.
    constexpr qint64 kValue = std::numeric_limits<qint32>::max();
    const auto station = JsonWhole(entry.value(QLatin1String("station")), LimitRange::kFirstStation,
                                   LimitRange::kLastStation);
    // Any recorder's point: a point the limits no longer name is dropped as it is restored.
    const auto point = JsonWhole(entry.value(QLatin1String("point")), 0, kMostPoints);
    const auto limit = LimitFromKey(entry.value(QLatin1String("limit")).toString());
    const QJsonValue limitValue = entry.value(QLatin1String("limitValue"));
    const auto value = JsonWhole(entry.value(QLatin1String("value")), -kValue, kValue);
    const auto extreme = JsonWhole(entry.value(QLatin1String("extreme")), -kValue, kValue);
    const auto outside = TimeOf(entry.value(QLatin1String("outsideSince")));
    const auto raised = TimeOf(entry.value(QLatin1String("raisedAt")));
    const auto first = JsonWhole(entry.value(QLatin1String("firstRecord")), 0, kValue);
    const auto record = JsonWhole(entry.value(QLatin1String("record")), 0, kValue);
    const QJsonValue by = entry.value(QLatin1String("acknowledgedBy"));
    const auto acknowledged = TimeOf(entry.value(QLatin1String("acknowledgedAt")));
    // outsideSince and acknowledgedAt may be null, but raisedAt must be a real time, since an
    // alarm that stands has been raised.
    if (!station || !point || !limit || !value || !extreme || !outside || !raised ||
        !raised->isValid() || !first || !record || !by.isString() || !acknowledged)
        return std::nullopt;
    // The communication alarm is the station's; every other one a point's.
    if ((*limit == AlarmLimit::Comms) != (*point == kStationPoint)) return std::nullopt;
    // Name and time of an acknowledgement come together or not at all. An empty name with a null
    // time compares true with true and passes; a name with a null time compares false with true
    // and is refused.
    if (by.toString().isEmpty() != !acknowledged->isValid()) return std::nullopt;
    // clearedAt is neither written by Text nor set here, so it keeps its default: an alarm in this
    // list still stands.
    Alarm alarm{.station = int(*station),
                .point = int(*point),
                .limit = *limit,
                .value = qint32(*value),
                .extreme = qint32(*extreme),
                .outsideSince = *outside,
                .firstRecordNumber = int(*first),
                .raisedAt = *raised,
                .recordNumber = int(*record),
                .acknowledgedBy = by.toString(),
                .acknowledgedAt = *acknowledged};
    // Null is kept as an alarm without a limit value; anything else has to be a whole number in
    // range, or the entry is damaged.
    if (!limitValue.isNull()) {
        const auto v = JsonWhole(limitValue, -kValue, kValue);
        if (!v) return std::nullopt;
        alarm.limitValue = qint32(*v);
    }
    return alarm;
}

}  // namespace

// The frame is put together by hand so that each alarm gets a line of its own, while QJsonDocument
// writes the entries and escapes what users typed, such as the acknowledging name. kFormat goes in
// unescaped and must therefore hold no quote or backslash.
QByteArray Text(const std::vector<Alarm>& standing) {
    QByteArray text = "{\"format\": \"" + QByteArray(kFormat) +
                      "\", \"version\": " + QByteArray::number(kVersion) + ", \"alarms\": [";
    bool first = true;
    for (const Alarm& alarm : standing) {
        const QJsonObject entry{
            {QStringLiteral("station"), alarm.station},
            {QStringLiteral("point"), alarm.point},
            {QStringLiteral("limit"), QString(LimitKey(alarm.limit))},
            {QStringLiteral("limitValue"),
             alarm.limitValue ? QJsonValue(*alarm.limitValue) : QJsonValue::Null},
            {QStringLiteral("value"), alarm.value},
            {QStringLiteral("extreme"), alarm.extreme},
            {QStringLiteral("outsideSince"), TimeValue(alarm.outsideSince)},
            {QStringLiteral("firstRecord"), alarm.firstRecordNumber},
            {QStringLiteral("raisedAt"), TimeValue(alarm.raisedAt)},
            {QStringLiteral("record"), alarm.recordNumber},
            {QStringLiteral("acknowledgedBy"), alarm.acknowledgedBy},
            {QStringLiteral("acknowledgedAt"), TimeValue(alarm.acknowledgedAt)}};
        // The separator goes before an entry, never after it, because JSON allows no trailing
        // comma.
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += QJsonDocument(entry).toJson(QJsonDocument::Compact);
    }
    // With no alarms the list closes on the same line as "[]}"; otherwise the bracket gets its own
    // line.
    text += first ? "]}\n" : "\n]}\n";
    return text;
}

std::optional<std::vector<Alarm>> Parse(const QByteArray& text, QString* why) {
    const auto refuse = [why](const QString& reason) -> std::optional<std::vector<Alarm>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QCoreApplication::translate("AlarmStateFile", "报警状态文件已损坏（%1）")
                          .arg(error.errorString()));
    // A top level that is an array gives an empty object here, so it is refused by the format
    // check below, not as broken JSON.
    const QJsonObject top = document.object();
    if (top.value(QLatin1String("format")).toString() != QLatin1String(kFormat) ||
        top.value(QLatin1String("version")) != QJsonValue(kVersion) ||
        !top.value(QLatin1String("alarms")).isArray())
        return refuse(QCoreApplication::translate("AlarmStateFile", "这不是本程序的报警状态文件"));
    std::vector<Alarm> standing;
    const QJsonArray alarms = top.value(QLatin1String("alarms")).toArray();
    for (qsizetype k = 0; k < alarms.size(); ++k) {
        // An element that is not an object becomes an empty one, whose missing times make AlarmOf
        // refuse it.
        const auto alarm = AlarmOf(alarms[k].toObject());
        // Entries read so far are discarded with the damaged one, so a caller never gets part of
        // the list. The message counts from 1: index 0 is reported as item 1.
        if (!alarm)
            return refuse(
                QCoreApplication::translate("AlarmStateFile", "报警状态文件的第 %1 项已损坏")
                    .arg(k + 1));
        standing.push_back(*alarm);
    }
    return standing;
}

bool Save(const QString& path, const std::vector<Alarm>& standing, QString* why) {
    // The text is complete in memory before the file is touched, and the result and reason are
    // those of the replacement.
    return WholeFileWrite::Replace(path, Text(standing), why);
}

std::optional<std::vector<Alarm>> Load(const QString& path, QString* why) {
    QFile file(path);
    // Success with an empty list, as on a first start; the failures below return nothing instead.
    if (!file.exists()) return std::vector<Alarm>{};
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QCoreApplication::translate("AlarmStateFile", "报警状态文件无法打开：%1")
                       .arg(FileErrors::Reason(file));
        return std::nullopt;
    }
    // Checked before readAll, so an oversized file is not loaded into memory. The bound is 16 <<
    // 20 = 16777216 bytes, and a file of exactly that size is still read.
    if (file.size() > kLargest) {
        if (why) *why = QCoreApplication::translate("AlarmStateFile", "报警状态文件太大");
        return std::nullopt;
    }
    return Parse(file.readAll(), why);
}

}  // namespace AlarmStateFile
