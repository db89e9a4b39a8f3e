/*
 * Turns a recorder profile into JSON text and back, and saves and loads that text. Text writes the
 * layout by hand; Parse first rejects what is not such a file at all, then checks the content and
 * collects the problems, so that a hand-edited file can be put right in one go. Save asks Unsaved
 * first, and Unsaved and Parse take their row limits from the same RangeOf, so a row that is saved
 * also passes its range check on loading. A profile comes out of Parse only when no problem was
 * found.
 */
#include "ProfileFile.h"

#include "FileErrors.h"
#include "JsonKeys.h"
#include "ProfileRow.h"
#include "ProfileTexts.h"
#include "SettingsTexts.h"
#include "WholeFileWrite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace ProfileFile {

namespace {

// A JSON string with Qt's escapes, without writing the document's key order for us.
QByteArray Quoted(const QString& text) {
    // A JSON document holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the brackets are cut off again: a"b becomes ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray Line(int indent, const char* key, const QByteArray& value, bool last = false) {
    return QByteArray(indent, ' ') + Quoted(QLatin1String(key)) + ": " + value +
           (last ? "\n" : ",\n");
}

QByteArray Number(qint64 value) {
    return QByteArray::number(value);
}

// Strings are shown in quotation marks, so that the text "5" can be told from the number 5 in a
// message. Other values are shown as compact JSON, by the same cutting of brackets as in Quoted.
QString Shown(const QJsonValue& value) {
    if (value.isUndefined()) return ProfileTexts::tr("（没有）");
    if (value.isString()) return ProfileTexts::tr("“%1”").arg(value.toString());
    const QJsonDocument document(QJsonArray{value});
    const QByteArray compact = document.toJson(QJsonDocument::Compact);
    return QString::fromUtf8(compact.mid(1, compact.size() - 2));
}

QString OutOfRange(const QString& caption, const QJsonValue& value, int low, int high) {
    return ProfileTexts::tr("“%1”的值 %2 不是 %3 至 %4 之间的整数。")
        .arg(caption, Shown(value))
        .arg(low)
        .arg(high);
}

int LineOf(const QByteArray& text, int offset) {
    return int(text.left(offset).count('\n')) + 1;
}

// A row's value: a whole number in the row's range, or the reason is added.
std::optional<int> RowValue(const ProfileRow& row, const QJsonValue& value, QStringList& problems) {
    const ValueRange range = RangeOf(row);
    // An absent key and a wrong value both fail here; the reason below tells them apart.
    if (const auto v = JsonWhole(value, range.low, range.high)) return v;
    problems << (value.isUndefined() ? ProfileTexts::tr("缺少“%1”。").arg(row.caption())
                                     : OutOfRange(row.caption(), value, range.low, range.high));
    return std::nullopt;
}

// The row a key of "rows" means, 1 to 20, however it is spelt; nothing when it means none.
std::optional<int> RowNumber(const QString& key) {
    bool ok = false;
    // toInt also takes "02" and "+2" as 2. Callers that care about the spelling compare the
    // number's text with the key.
    const int row = key.toInt(&ok);
    if (!ok || row < 1 || row > kGroupSize) return std::nullopt;
    return row;
}

// A key given twice, named as the reader knows it: the row of a group, a key of the file.
QString Repeated(const JsonKey& repeated, const QJsonArray& groups) {
    const QString once = ProfileTexts::tr("“%1”重复出现，只能写一次。");
    if (repeated.path.isEmpty()) return once.arg(repeated.key);
    const ParameterGroup* group = nullptr;
    if (repeated.path.size() >= 2 && repeated.path[0] == QLatin1String("groups")) {
        // The path gives the position in the array, which need not be the group's number: entry 1
        // of the file may be group 3. So the number is read from the entry itself, and without a
        // valid one the last, general message is used.
        const int at = repeated.path[1].toInt();
        const QJsonValue entry = at >= 0 && at < groups.size() ? groups.at(at) : QJsonValue();
        const auto number = JsonWhole(entry.toObject().value(QLatin1String("group")), 0, 4);
        // Keeps a pointer into what ParameterGroups() returns, as Parse keeps a reference, so that
        // table must live longer than the call.
        if (number) group = &ParameterGroups()[std::size_t(*number)];
    }
    const bool inRows = repeated.path.size() == 3 && repeated.path[2] == QLatin1String("rows");
    if (group && inRows) {
        // Only a row number in its plain spelling gets the row's caption. A repeated "02" is
        // quoted as it stands, so the reader can find it in the file. Row 2 is box firstBox + 1.
        if (const auto row = RowNumber(repeated.key); row && QString::number(*row) == repeated.key)
            return once.arg(RowCaption(group->firstBox + *row - 1));
        return ProfileTexts::tr("“%1”中的行“%2”重复出现，只能写一次。")
            .arg(SettingsTexts::tr(group->caption), repeated.key);
    }
    if (group && repeated.path.size() == 2) {
        return ProfileTexts::tr("“%1”一组中的“%2”重复出现，只能写一次。")
            .arg(SettingsTexts::tr(group->caption), repeated.key);
    }
    return ProfileTexts::tr("“%1”中的“%2”重复出现，只能写一次。")
        .arg(repeated.path.join(QLatin1Char('/')), repeated.key);
}

}  // namespace

// Adds the keys in a fixed sequence by hand, since QJsonObject would sort them. The commas and
// braces must therefore be kept right here.
QByteArray Text(const RecorderProfile& profile) {
    QByteArray text = "{\n";
    text += Line(2, "format", Quoted(QLatin1String(kFormat)));
    text += Line(2, "version", Number(profile.version));
    text += Line(2, "station", Number(profile.station));
    // With its offset from UTC, so that the time means the same on any computer.
    const QDateTime readAt = profile.readAt.toOffsetFromUtc(profile.readAt.offsetFromUtc());
    // Milliseconds are written only when there are some, so none are lost and the usual time stays
    // short.
    const auto format = readAt.time().msec() == 0 ? Qt::ISODate : Qt::ISODateWithMs;
    text += Line(2, "readAt", Quoted(readAt.toString(format)));
    text += Line(2, "description", Quoted(profile.description));
    text += Line(2, "recordInterval", Number(profile.recordInterval));
    // A profile without a baud code gets null, which Parse reads as no code.
    text += Line(2, "baudCode", profile.baudCode ? Number(*profile.baudCode) : "null");
    text += Line(2, "polledDevices", Number(profile.channels[kPolledDevicesBox]));
    text += "  \"groups\": [\n";
    const auto groups = ParameterGroups();
    for (const ParameterGroup& group : groups) {
        text += "    {\n";
        text += Line(6, "group", Number(group.number));
        text += Line(6, "caption", Quoted(QString::fromUtf8(group.caption)));
        text += "      \"rows\": {\n";
        for (int k = 0; k < kGroupSize; ++k) {
            // Rows count from 1 in the file and boxes from firstBox: k = 0 is row "1" in box
            // firstBox.
            const int box = group.firstBox + k;
            text += QByteArray(8, ' ') + Quoted(QString::number(k + 1)) + ": " +
                    Number(profile.channels[std::size_t(box)]) +
                    (k + 1 < kGroupSize ? ",\n" : "\n");
        }
        text += "      }\n";
        // The last group is found by its address, so the loop and back() must use the same groups
        // variable.
        text += &group == &groups.back() ? "    }\n" : "    },\n";
    }
    text += "  ]\n}\n";
    return text;
}

// Damaged JSON, another format or another version ends the check with a single reason, because
// further reasons would mean little. After that, problems are gathered and the check goes on.
std::variant<RecorderProfile, QStringList> Parse(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        return QStringList{ProfileTexts::tr("配置文件已损坏：第 %1 行不是有效的 JSON（%2）。")
                               .arg(LineOf(text, error.offset))
                               .arg(error.errorString())};
    }
    if (!document.isObject()) return QStringList{ProfileTexts::tr("配置文件不是一个 JSON 对象。")};
    const QJsonObject top = document.object();
    if (top.value(QLatin1String("format")).toString() != QLatin1String(kFormat)) {
        return QStringList{ProfileTexts::tr("这不是记录仪配置文件：“format”应为“%1”。")
                               .arg(QLatin1String(kFormat))};
    }
    const QJsonValue version = top.value(QLatin1String("version"));
    // With both limits equal, JsonWhole gives the version or nothing. An empty optional also
    // compares unequal, so a missing or textual version is refused as well.
    if (JsonWhole(version, kProfileVersion, kProfileVersion) != kProfileVersion) {
        return QStringList{ProfileTexts::tr("配置文件的格式版本 %1 无法识别：本程序读版本 %2。")
                               .arg(Shown(version))
                               .arg(kProfileVersion)};
    }

    RecorderProfile profile;
    QStringList problems;
    const QJsonArray groups = top.value(QLatin1String("groups")).toArray();
    // A QJsonObject holds one value for a key, so a repeated key no longer shows in the parsed
    // document and has to be looked for in the text.
    for (const JsonKey& repeated : RepeatedJsonKeys(text))
        problems << Repeated(repeated, groups);
    const QJsonValue station = top.value(QLatin1String("station"));
    if (const auto s = JsonWhole(station, 0, 247)) {
        profile.station = *s;
    } else {
        problems << OutOfRange(QStringLiteral("station"), station, 0, 247);
    }
    const QJsonValue readAt = top.value(QLatin1String("readAt"));
    profile.readAt = QDateTime::fromString(readAt.toString(), Qt::ISODate);
    // A value that is no string reads as empty text above and so gives no valid date either.
    if (!readAt.isString() || !profile.readAt.isValid()) {
        problems << ProfileTexts::tr("“readAt”的值 %1 不是日期和时间。").arg(Shown(readAt));
    }
    const QJsonValue description = top.value(QLatin1String("description"));
    // The description may be left out and is then empty, but a null or a number is refused.
    if (!description.isUndefined() && !description.isString()) {
        problems << ProfileTexts::tr("“description”应为文字。");
    }
    profile.description = description.toString();

    if (const auto v = RowValue({ProfileRow::Kind::RecordInterval},
                                top.value(QLatin1String("recordInterval")), problems)) {
        profile.recordInterval = std::uint16_t(*v);
    }
    const QJsonValue baud = top.value(QLatin1String("baudCode"));
    // The baud code may be missing or null; any other value has to be in range.
    if (!baud.isNull() && !baud.isUndefined()) {
        profile.baudCode = RowValue({ProfileRow::Kind::BaudCode}, baud, problems);
    }
    if (const auto v = RowValue({ProfileRow::Kind::Channel, kPolledDevicesBox},
                                top.value(QLatin1String("polledDevices")), problems)) {
        profile.channels[kPolledDevicesBox] = std::uint16_t(*v);
    }

    // Marks the groups met, by number, so the entries may stand in any order while duplicates and
    // gaps are still found.
    std::array<bool, 5> seen{};
    for (const QJsonValue& entry : groups) {
        const QJsonObject object = entry.toObject();
        const auto number = JsonWhole(object.value(QLatin1String("group")), 0, 4);
        if (!number) {
            problems << ProfileTexts::tr("“groups”中有一项的“group”不是 0 至 4。");
            continue;
        }
        const ParameterGroup& group = ParameterGroups()[std::size_t(*number)];
        // The second entry is skipped whole, so its rows add no further problems.
        if (seen[std::size_t(*number)]) {
            problems << ProfileTexts::tr("“%1”出现了两次。").arg(SettingsTexts::tr(group.caption));
            continue;
        }
        seen[std::size_t(*number)] = true;
        const QJsonObject rows = object.value(QLatin1String("rows")).toObject();
        // Checks the keys that are there; the loop after it checks the rows that should be there.
        // Both are needed: "21" would go unnoticed by the lookup, and a missing "7" by this loop.
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const auto row = RowNumber(it.key());
            if (!row) {
                problems << ProfileTexts::tr("“%1”没有第“%2”行。")
                                .arg(SettingsTexts::tr(group.caption), it.key());
            } else if (QString::number(*row) != it.key()) {
                // "02", "+2" or " 2" would be row 2 to a reader but not to the lookup below.
                problems << ProfileTexts::tr("“%1”的行号写成了“%2”，应写作“%3”。")
                                .arg(RowCaption(group.firstBox + *row - 1), it.key())
                                .arg(*row);
            }
        }
        // Without a "rows" object the lookup finds nothing, and each row of the group is reported
        // as missing.
        for (int k = 0; k < kGroupSize; ++k) {
            const int box = group.firstBox + k;
            if (const auto v = RowValue({ProfileRow::Kind::Channel, box},
                                        rows.value(QString::number(k + 1)), problems)) {
                profile.channels[std::size_t(box)] = std::uint16_t(*v);
            }
        }
    }
    for (const ParameterGroup& group : ParameterGroups()) {
        if (!seen[std::size_t(group.number)]) {
            problems << ProfileTexts::tr("缺少“%1”一组。").arg(SettingsTexts::tr(group.caption));
        }
    }
    // One problem is enough to withhold the profile, so callers do not get one that is partly
    // filled.
    if (!problems.isEmpty()) return problems;
    return profile;
}

QStringList Unsaved(const RecorderProfile& profile) {
    QStringList problems;
    for (const ProfileRow& row : ProfileRows()) {
        const auto value = row.valueIn(profile);
        const ValueRange range = RangeOf(row);
        // A row without a value, such as an unread baud code, is no obstacle: Text can write that
        // as null.
        if (!value || range.holds(*value)) continue;
        problems << (*value == 65535
                         ? ProfileTexts::tr(
                               "设备中“%1”的值为 65535（从未写过的存储单元），不在 %2 至 "
                               "%3 之间。")
                         : ProfileTexts::tr("设备中“%1”的值为 %4，不在 %2 至 %3 之间。"))
                        .arg(row.caption())
                        .arg(range.low)
                        .arg(range.high)
                        .arg(*value);
    }
    return problems;
}

bool Save(const QString& path, const RecorderProfile& profile, QString* why) {
    // A file that apply would refuse is no copy of the set-up: the row is set right first.
    if (const QStringList problems = Unsaved(profile); !problems.isEmpty()) {
        // The reasons are only put together when the caller asked for them; a null why is fine on
        // this path.
        if (why) {
            *why = problems.join(QLatin1Char('\n')) +
                   ProfileTexts::tr("\n请先在设置页改正这一行，再保存配置。");
        }
        return false;
    }
    return WholeFileWrite::Replace(path, Text(profile), why);
}

std::variant<RecorderProfile, QStringList> Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringList{
            ProfileTexts::tr("配置文件“%1”无法打开：%2").arg(path, FileErrors::Reason(file))};
    }
    // A profile is a few kilobytes; a huge file is none, and is not read whole into memory.
    constexpr qint64 kLargest = 1 << 20;
    // The size is checked before reading. The limit is 1,048,576 bytes, and a file of exactly that
    // size is still read.
    if (file.size() > kLargest) {
        return QStringList{ProfileTexts::tr("“%1”太大，不是配置文件。").arg(path)};
    }
    return Parse(file.readAll());
}

}  // namespace ProfileFile
