#include "RecordSpool.h"

#include "FileErrors.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString kAcked = QStringLiteral("acked.json");

RecordPosition PositionOf(const CollectedRecord& record) {
    return {record.series, record.number};
}

/// The last record of the run that follows from after without a gap, or nullptr.
const CollectedRecord* LastInOrder(RecordPosition after, const std::deque<CollectedRecord>& waiting,
                                   const std::set<RecordPosition>& unsaved) {
    const CollectedRecord* last = nullptr;
    for (const CollectedRecord& record : waiting) {
        const RecordPosition position = PositionOf(record);
        if (unsaved.count(position)) break;
        const bool follows =
            (position.series == after.series && position.number == after.number + 1) ||
            (position.series > after.series && position.number == 1);
        if (!follows) break;
        after = position;
        last = &record;
    }
    return last;
}

std::optional<QJsonDocument> ReadJson(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("“%1”不能读取：%2").arg(path, FileErrors::Reason(file));
        return std::nullopt;
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        *why = QStringLiteral("“%1”已损坏：%2").arg(path, error.errorString());
        return std::nullopt;
    }
    return document;
}

}  // namespace

RecordSpool::RecordSpool(QString folder) : folder_(std::move(folder)) {}

bool RecordSpool::load(QString* why) {
    QDir dir(folder_);
    if (!dir.mkpath(QStringLiteral("."))) {
        *why = QStringLiteral("采集目录“%1”不能建立").arg(folder_);
        return false;
    }
    if (dir.exists(kAcked)) {
        const auto document = ReadJson(dir.filePath(kAcked), why);
        if (!document) return false;
        const QJsonObject object = document->object();
        acked_ = {object.value("series").toInt(), object.value("number").toInt()};
        ackedPiece_ = object.value("piece").toString();
    }
    std::vector<CollectedRecord> kept;
    const QStringList files =
        dir.entryList({QStringLiteral("records-*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const auto document = ReadJson(dir.filePath(name), why);
        if (!document) return false;
        Segment segment{dir.filePath(name), {}};
        for (const QJsonValue& value : document->array()) {
            const QJsonObject object = value.toObject();
            CollectedRecord record{object.value("series").toInt(), object.value("number").toInt(),
                                   object.value("piece").toString()};
            segment.last = std::max(segment.last, PositionOf(record));
            if (PositionOf(record) > acked_) kept.push_back(std::move(record));
        }
        if (segment.last <= acked_) {
            QFile::remove(segment.file);
            continue;
        }
        segments_.push_back(segment);
        segmentSerial_ = std::max(segmentSerial_, name.section('-', 1, 1).toInt());
    }
    std::sort(kept.begin(), kept.end(),
              [](const auto& a, const auto& b) { return PositionOf(a) < PositionOf(b); });
    // A record kept twice (read again after a restart) is sent once.
    kept.erase(
        std::unique(kept.begin(), kept.end(),
                    [](const auto& a, const auto& b) { return PositionOf(a) == PositionOf(b); }),
        kept.end());
    waiting_.assign(kept.begin(), kept.end());
    return true;
}

RecordPosition RecordSpool::next() const {
    const CollectedRecord* last = LastInOrder(acked_, waiting_, unsaved_);
    const RecordPosition position = last ? PositionOf(*last) : acked_;
    return {position.series, position.number + 1};
}

QString RecordSpool::lastPiece() const {
    const CollectedRecord* last = LastInOrder(acked_, waiting_, unsaved_);
    return last ? last->piece : ackedPiece_;
}

bool RecordSpool::add(const std::vector<CollectedRecord>& records, QString* why) {
    if (records.empty()) return true;
    QJsonArray array;
    RecordPosition last;
    for (const CollectedRecord& record : records) {
        array.append(QJsonObject{
            {"series", record.series}, {"number", record.number}, {"piece", record.piece}});
        last = std::max(last, PositionOf(record));
        waiting_.push_back(record);
    }
    // A serial that only grows keeps the files in the order they were written.
    const QString file = QDir(folder_).filePath(QStringLiteral("records-%1-%2-%3.json")
                                                    .arg(++segmentSerial_, 9, 10, QLatin1Char('0'))
                                                    .arg(records.front().series)
                                                    .arg(records.front().number));
    QString failed;
    if (!WholeFileWrite::Replace(file, QJsonDocument(array).toJson(QJsonDocument::Compact), &failed,
                                 WholeFileWrite::kOwnerOnly)) {
        for (const CollectedRecord& record : records)
            unsaved_.insert(PositionOf(record));
        *why = QStringLiteral("等待发送的记录没有写进“%1”（重启后会从记录仪再读）：%2")
                   .arg(file, failed);
        return false;
    }
    segments_.push_back({file, last});
    return true;
}

bool RecordSpool::acknowledge(RecordPosition position, QString* why) {
    if (position <= acked_) return true;
    ackedAhead_.insert(position);
    const RecordPosition before = acked_;
    while (!waiting_.empty()) {
        const RecordPosition front = PositionOf(waiting_.front());
        if (front <= acked_) {
            waiting_.pop_front();
            continue;
        }
        if (!ackedAhead_.count(front)) break;
        acked_ = front;
        ackedPiece_ = waiting_.front().piece;
        ackedAhead_.erase(front);
        unsaved_.erase(front);
        waiting_.pop_front();
    }
    if (acked_ == before) return true;
    std::erase_if(ackedAhead_, [this](const RecordPosition& p) { return p <= acked_; });
    // The new position first, then the files it makes needless: a crash between the two
    // only leaves a file that the next start drops.
    if (!writeAcked(why)) return false;
    std::erase_if(segments_, [this](const Segment& segment) {
        if (segment.last > acked_) return false;
        QFile::remove(segment.file);
        return true;
    });
    return true;
}

bool RecordSpool::writeAcked(QString* why) {
    const QJsonObject object{
        {"series", acked_.series}, {"number", acked_.number}, {"piece", ackedPiece_}};
    QString failed;
    if (WholeFileWrite::Replace(QDir(folder_).filePath(kAcked),
                                QJsonDocument(object).toJson(QJsonDocument::Compact), &failed,
                                WholeFileWrite::kOwnerOnly))
        return true;
    *why = QStringLiteral("已确认的记录位置没有写出：%1").arg(failed);
    return false;
}
