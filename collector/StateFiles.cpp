/*
 * Translates the acknowledged position and the batches of waiting records to JSON bytes and back,
 * leaving the files themselves to its callers. Parsing goes from the whole to the parts: the
 * document, its keys, the whole numbers with their ranges, then the record data, and the first
 * step that fails ends it. A helper that fails puts the reason in why, and the parser hands that
 * text back in place of its result, so a caller gets either complete data or one message. Nothing
 * is kept between calls.
 */
#include "StateFiles.h"

#include "JsonKeys.h"
#include "RecordTextSource.h"
#include "RecorderModel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace StateFiles {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(StateFiles)
};

/// The state files keep records of the built recorder: its points behind the marker and date.
constexpr RecorderModel kModel = kBuiltRecorder;
constexpr int kPieceBytes = kModel.recordBytes();

// A key missing from these lists makes its file refused, so a key added to a writer below has to
// be added here too.
const QStringList kAckedKeys{"series", "number", "piece"};
const QStringList kRecordKeys{"series", "number", "piece"};

/// The document of bytes, or why it is none: not JSON, or a key given twice.
std::optional<QJsonDocument> Document(const QByteArray& bytes, QString* why) {
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        *why = Texts::tr("不是正确的 JSON（第 %1 个字节）：%2")
                   .arg(error.offset)
                   .arg(error.errorString());
        return std::nullopt;
    }
    // QJsonDocument accepts a repeated key and keeps just one of its values, so the raw bytes are
    // searched for it.
    if (const std::vector<JsonKey> twice = RepeatedJsonKeys(bytes); !twice.empty()) {
        *why = Texts::tr("键“%1”出现了两次").arg(twice.front().where);
        return std::nullopt;
    }
    return document;
}

/// A whole number from min to max under key, or nothing with why naming where.
std::optional<int> Whole(const QJsonObject& object, const QString& key, int min, int max,
                         const QString& where, QString* why) {
    const std::optional<qint64> number = JsonWhole(object.value(key), min, max);
    // JsonWhole gives nothing for an absent key as well as for a wrong value; contains() tells the
    // two apart for the message.
    if (!number) {
        *why = object.contains(key)
                   ? Texts::tr("%1“%2”应为 %3 到 %4 的整数").arg(where, key).arg(min).arg(max)
                   : Texts::tr("%1缺少“%2”").arg(where, key);
        return std::nullopt;
    }
    return int(*number);
}

/// Every key of object known, or why naming the first that is not.
bool KnownKeys(const QJsonObject& object, const QStringList& known, const QString& where,
               QString* why) {
    // In the acknowledged position "piece" may be absent, so without this check a misspelt one
    // would pass as data not known.
    for (const QString& key : object.keys()) {
        if (!known.contains(key)) {
            *why = Texts::tr("%1没有这个键“%2”").arg(where, key);
            return false;
        }
    }
    return true;
}

std::optional<CollectedRecord> CollectedOf(const QJsonValue& value, const QString& where,
                                           QString* why) {
    if (!value.isObject()) {
        *why = Texts::tr("%1应为对象 {…}").arg(where);
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    if (!KnownKeys(object, kRecordKeys, where, why)) return std::nullopt;
    const auto series = Whole(object, QStringLiteral("series"), 0, 1 << 30, where, why);
    if (!series) return std::nullopt;
    // A kept record has a number from 1; 0 is valid just for the acknowledged position, before the
    // first record.
    const auto number = Whole(object, QStringLiteral("number"), 1, kModel.maxRecords(), where, why);
    if (!number) return std::nullopt;
    const QJsonValue piece = object.value(QStringLiteral("piece"));
    std::optional<::Record> record =
        piece.isString() ? RecordOfPiece(*number, piece.toString()) : std::nullopt;
    if (!record) {
        *why = object.contains(QStringLiteral("piece"))
                   ? Texts::tr("%1“piece”不是一条记录的数据").arg(where)
                   : Texts::tr("%1缺少“piece”").arg(where);
        return std::nullopt;
    }
    return CollectedRecord{*series, std::move(*record)};
}

QJsonObject RecordObject(const CollectedRecord& record) {
    return {{"series", record.series},
            {"number", record.record.number},
            {"piece", RecordPiece(record.record)}};
}

}  // namespace

// Each byte is a blank and two capital hex digits, hence three characters a byte; lower case is
// refused.
bool IsRecordPiece(const QString& piece) {
    if (piece.size() != 3 * kPieceBytes || !piece.startsWith(QLatin1String(" 5B"))) return false;
    const auto hex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    // The length checked above is a multiple of 3, so i + 1 and i + 2 stay inside the text.
    for (qsizetype i = 0; i < piece.size(); i += 3)
        if (piece[i] != QLatin1Char(' ') || !hex(piece[i + 1]) || !hex(piece[i + 2])) return false;
    return true;
}

std::optional<::Record> RecordOfPiece(int number, const QString& piece) {
    // fromHex skips any character that is no hex digit, so a damaged digit would shift the bytes
    // after it without an error; the strict check has to come first.
    if (!IsRecordPiece(piece)) return std::nullopt;
    // The blanks between the digits are no hex digits, and skipped.
    return ::Record::FromData(number, QByteArray::fromHex(piece.toLatin1()), kModel.points);
}

std::variant<Acked, QString> ParseAcked(const QByteArray& bytes) {
    QString why;
    const auto document = Document(bytes, &why);
    if (!document) return why;
    if (!document->isObject()) return Texts::tr("应为一个对象 {\"series\": …, \"number\": …}");
    const QJsonObject object = document->object();
    if (!KnownKeys(object, kAckedKeys, QString(), &why)) return why;
    const auto series = Whole(object, QStringLiteral("series"), 0, 1 << 30, QString(), &why);
    if (!series) return why;
    const auto number =
        Whole(object, QStringLiteral("number"), 0, kModel.maxRecords(), QString(), &why);
    if (!number) return why;
    Acked acked{{*series, *number}, std::nullopt};
    // A file without the key is accepted with its position and no record.
    if (object.contains(QStringLiteral("piece"))) {
        const QJsonValue piece = object.value(QStringLiteral("piece"));
        // The data of the record acknowledged; empty when not known (and before the first).
        if (piece.isString() && piece.toString().isEmpty()) return acked;
        // Number 0 stands before the first record, so data given with it is refused below.
        if (piece.isString() && *number > 0)
            acked.record = RecordOfPiece(*number, piece.toString());
        if (!acked.record) return Texts::tr("“piece”不是第 %1 条记录的数据").arg(*number);
    }
    return acked;
}

// Data not known is written as an empty piece, which ParseAcked reads back as no record.
QByteArray AckedJson(const Acked& acked) {
    return QJsonDocument(
               QJsonObject{{"series", acked.position.series},
                           {"number", acked.position.number},
                           {"piece", acked.record ? RecordPiece(*acked.record) : QString()}})
        .toJson(QJsonDocument::Compact);
}

std::variant<std::vector<CollectedRecord>, QString> ParseBatch(const QByteArray& bytes) {
    QString why;
    const auto document = Document(bytes, &why);
    if (!document) return why;
    if (!document->isArray() || document->array().isEmpty())
        return Texts::tr("应为记录的列表 [{\"series\": …, \"number\": …, \"piece\": …}, …]");
    std::vector<CollectedRecord> records;
    const QJsonArray array = document->array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto record = CollectedOf(array[i], Texts::tr("第 %1 条：").arg(i + 1), &why);
        // One bad record refuses the whole batch, so a caller never gets part of one.
        if (!record) return why;
        records.push_back(std::move(*record));
    }
    return records;
}

// An empty list would give [], which ParseBatch refuses; RecordSpool::add returns before it gets
// here with nothing to write.
QByteArray BatchJson(const std::vector<CollectedRecord>& records) {
    QJsonArray array;
    for (const CollectedRecord& record : records)
        array.append(RecordObject(record));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

}  // namespace StateFiles
