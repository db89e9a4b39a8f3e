#include "RecordSpool.h"

#include "FileErrors.h"
#include "WholeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>
#include <variant>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RecordSpool)
};

const QString kAcked = QStringLiteral("acked.json");
/// A collector file is small; a state file far larger than the biggest batch is not one.
constexpr qint64 kMaxStateFileBytes = 16 << 20;

RecordPosition PositionOf(const CollectedRecord& record) {
    return record.position();
}

/// Whether position comes right after after: the next number, or the first record of a later
/// series. Records missing from a series older than latest never come (the recorder was
/// cleared since), so there a gap is no reason to wait.
bool Follows(RecordPosition after, RecordPosition position, int latest) {
    if (position.series == after.series)
        return position.number == after.number + 1 || position.series < latest;
    return position.series > after.series && (position.number == 1 || position.series < latest);
}

std::optional<QByteArray> ReadBytes(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = Texts::tr("“%1”不能读取：%2").arg(path, FileErrors::Reason(file));
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxStateFileBytes);
    if (!file.atEnd()) {
        *why = Texts::tr("“%1”已损坏：大于 %2 MB")
                   .arg(path, QString::number(kMaxStateFileBytes >> 20));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

RecordSpool::RecordSpool(QString folder) : folder_(std::move(folder)) {}

bool RecordSpool::load(QString* why) {
    QDir dir(folder_);
    if (!dir.mkpath(QStringLiteral("."))) {
        *why = Texts::tr("采集目录“%1”不能建立").arg(folder_);
        return false;
    }
    if (dir.exists(kAcked)) {
        const QString path = dir.filePath(kAcked);
        const auto bytes = ReadBytes(path, why);
        if (!bytes) return false;
        const auto acked = StateFiles::ParseAcked(*bytes);
        if (const QString* problem = std::get_if<QString>(&acked)) {
            *why = Texts::tr("“%1”已损坏：%2（已确认的位置无从得知，文件留在原处，请检查）")
                       .arg(path, *problem);
            return false;
        }
        acked_ = std::get<StateFiles::Acked>(acked).position;
        ackedRecord_ = std::get<StateFiles::Acked>(acked).record;
    }
    latestSeries_ = acked_.series;
    const QStringList files =
        dir.entryList({QStringLiteral("records-*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        // A damaged file keeps its serial too, so that no new batch is written over it.
        segmentSerial_ = std::max(segmentSerial_, name.section('-', 1, 1).toInt());
        const QString path = dir.filePath(name);
        QString problem;
        std::optional<QByteArray> bytes = ReadBytes(path, &problem);
        auto batch = bytes ? StateFiles::ParseBatch(*bytes)
                           : std::variant<std::vector<CollectedRecord>, QString>(problem);
        if (const QString* damage = std::get_if<QString>(&batch)) {
            damaged_ << (bytes ? Texts::tr("“%1”已损坏：%2").arg(path, *damage) : *damage);
            continue;
        }
        Segment segment{path, {}};
        for (CollectedRecord& record : std::get<std::vector<CollectedRecord>>(batch)) {
            const RecordPosition position = PositionOf(record);
            segment.last = std::max(segment.last, position);
            latestSeries_ = std::max(latestSeries_, record.series);
            // A record kept twice (read again after a restart) is sent once.
            if (position > acked_) waiting_.try_emplace(position, std::move(record));
        }
        if (segment.last <= acked_) {
            QFile::remove(segment.file);
            continue;
        }
        segments_.push_back(segment);
    }
    return true;
}

std::pair<RecordPosition, const CollectedRecord*> RecordSpool::lastInRun() const {
    RecordPosition after = acked_;
    const CollectedRecord* last = nullptr;
    for (const auto& [position, record] : waiting_) {
        if (unsaved_.count(position) || !Follows(after, position, latestSeries_)) break;
        after = position;
        last = &record;
    }
    return {after, last};
}

RecordPosition RecordSpool::next() const {
    const RecordPosition after = lastInRun().first;
    // The newest series' first records are not kept: it is read again from its start.
    if (after.series < latestSeries_) return {latestSeries_, 1};
    return {after.series, after.number + 1};
}

std::optional<Record> RecordSpool::lastRecord() const {
    const auto [after, last] = lastInRun();
    if (after.series < latestSeries_) return std::nullopt;
    return last ? std::optional<Record>(last->record) : ackedRecord_;
}

const CollectedRecord* RecordSpool::nextToSend(const std::set<RecordPosition>& handedOver) const {
    for (const auto& [position, record] : waiting_)
        if (!handedOver.count(position) && !ackedAhead_.count(position)) return &record;
    return nullptr;
}

RecordSpool::Write RecordSpool::add(const std::vector<CollectedRecord>& records, QString* why) {
    std::vector<CollectedRecord> batch;
    for (const CollectedRecord& record : records) {
        latestSeries_ = std::max(latestSeries_, record.series);
        const RecordPosition position = PositionOf(record);
        if (position <= acked_ || !waiting_.try_emplace(position, record).second) continue;
        batch.push_back(record);
    }
    // What a full disk kept from the disk goes along now that there may be room.
    for (const RecordPosition& position : unsaved_)
        if (const auto found = waiting_.find(position); found != waiting_.end())
            batch.push_back(found->second);
    if (batch.empty()) return Write::None;
    Write result = Write::Done;
    if (ackedBehind_ && save(why) == Write::Failed) result = Write::Failed;
    std::sort(batch.begin(), batch.end(),
              [](const auto& a, const auto& b) { return PositionOf(a) < PositionOf(b); });
    // A serial that only grows keeps the files in the order they were written.
    const QString file = QDir(folder_).filePath(QStringLiteral("records-%1-%2-%3.json")
                                                    .arg(++segmentSerial_, 9, 10, QLatin1Char('0'))
                                                    .arg(batch.front().series)
                                                    .arg(batch.front().record.number));
    QString failed;
    if (!WholeFileWrite::Replace(file, StateFiles::BatchJson(batch), &failed,
                                 WholeFileWrite::kOwnerOnly)) {
        for (const CollectedRecord& record : batch)
            unsaved_.insert(PositionOf(record));
        *why =
            Texts::tr("等待发送的记录没有写进“%1”（重启后会从记录仪再读）：%2").arg(file, failed);
        return Write::Failed;
    }
    for (const CollectedRecord& record : batch)
        unsaved_.erase(PositionOf(record));
    segments_.push_back({file, PositionOf(batch.back())});
    return result;
}

RecordSpool::Write RecordSpool::acknowledge(RecordPosition position, QString* why) {
    if (position > acked_ && waiting_.count(position)) ackedAhead_.insert(position);
    const RecordPosition before = acked_;
    while (!waiting_.empty()) {
        const auto front = waiting_.begin();
        if (!ackedAhead_.count(front->first) || !Follows(acked_, front->first, latestSeries_))
            break;
        acked_ = front->first;
        ackedRecord_ = front->second.record;
        ackedAhead_.erase(front->first);
        unsaved_.erase(front->first);
        waiting_.erase(front);
    }
    if (acked_ == before && !ackedBehind_) return Write::None;
    return save(why);
}

RecordSpool::Write RecordSpool::retry(QString* why) {
    Write write = ackedBehind_ ? save(why) : Write::None;
    if (write != Write::Failed && !unsaved_.empty()) write = add({}, why);
    return write;
}

RecordSpool::Write RecordSpool::save(QString* why) {
    // The files holding nothing left to send go before the new position is written: on a
    // full disk that makes its room. A crash between the two leaves an older position, whose
    // records after it are read again from the recorder and sent again, never lost.
    std::erase_if(segments_, [this](const Segment& segment) {
        return segment.last <= acked_ &&
               (QFile::remove(segment.file) || !QFile::exists(segment.file));
    });
    QString failed;
    if (!WholeFileWrite::Replace(QDir(folder_).filePath(kAcked),
                                 StateFiles::AckedJson({acked_, ackedRecord_}), &failed,
                                 WholeFileWrite::kOwnerOnly)) {
        ackedBehind_ = true;
        *why = Texts::tr("已确认的记录位置没有写出（稍后再写）：%1").arg(failed);
        return Write::Failed;
    }
    ackedBehind_ = false;
    return Write::Done;
}
