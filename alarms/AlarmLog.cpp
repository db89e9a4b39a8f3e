/*
 * Turns alarm events into CSV lines and appends them to a log on disk, each append followed by a
 * sync. Under one mutex, append formats the events, queues them behind lines that an earlier
 * failure left, and hands the whole queue to write. There, a torn tail is cut off, the heading is
 * added when nothing whole remains, and a failed append is cut back to the old end. The queue is
 * emptied only after write succeeds, so order survives a full disk. The column order in Line has
 * to match Heading.
 */
#include "AlarmLog.h"

#include "AlarmLimits.h"
#include "FileErrors.h"
#include "Platform.h"
#include "ValueDecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>

namespace {

// The log's words are part of its format and stay the same in every language of the window.
QByteArray KindWord(AlarmEvent::Kind kind) {
    // There is no default branch, so an enumerator not listed here falls through to the empty word
    // below and leaves its field blank.
    switch (kind) {
        case AlarmEvent::Kind::Raised:
            return QStringLiteral("报警").toUtf8();
        case AlarmEvent::Kind::Cleared:
            return QStringLiteral("恢复").toUtf8();
        case AlarmEvent::Kind::Acknowledged:
            return QStringLiteral("确认").toUtf8();
    }
    return {};
}

QByteArray LimitWord(AlarmLimit limit) {
    switch (limit) {
        case AlarmLimit::High:
            return QStringLiteral("上限").toUtf8();
        case AlarmLimit::Low:
            return QStringLiteral("下限").toUtf8();
        case AlarmLimit::NoSensor:
            return QStringLiteral("缺传感器").toUtf8();
        case AlarmLimit::Comms:
            return QStringLiteral("通讯中断").toUtf8();
    }
    return {};
}

// An invalid time gives an empty field, which is how an alarm not yet cleared or acknowledged
// shows in its columns. No UTC offset is written; the digits are those the QDateTime holds.
QByteArray Time(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                          : QByteArray();
}

// A field with a comma, a quote or a line end in quotes, its quotes doubled.
QByteArray Field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Plain text goes out unquoted. Otherwise the inner quotes must be doubled before the outer
    // pair is added: a"b becomes "a""b".
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// The size of the file without a last line that a crash cut short, which no append of ours
// leaves: up to and with its last line end.
qint64 WholeLinesEnd(QFile& file) {
    // Works backwards from the end in chunks. With 5000 bytes and the last newline at offset 4200,
    // the first chunk starts at 904, finds the newline at index 3296 and returns 904 + 3296 + 1 =
    // 4201. The result is -1 when a seek fails or a chunk comes up short, which write reports as
    // unreadable.
    qint64 end = file.size();
    if (end == 0) return 0;
    if (!file.seek(end - 1)) return -1;
    if (file.read(1) == "\n") return end;
    constexpr qint64 kChunk = 4096;
    while (end > 0) {
        const qint64 from = std::max<qint64>(0, end - kChunk);
        if (!file.seek(from)) return -1;
        const QByteArray chunk = file.read(end - from);
        if (chunk.size() != end - from) return -1;
        const qsizetype newline = chunk.lastIndexOf('\n');
        if (newline >= 0) return from + newline + 1;
        end = from;
    }
    // No newline anywhere: nothing whole is kept, so write empties the file and starts it again
    // with the heading.
    return 0;
}

}  // namespace

AlarmLog::AlarmLog(QString path) : path_(std::move(path)) {}

QByteArray AlarmLog::Heading() {
    return QStringLiteral(
               "时间,事件,设备地址,测点,报警类型,限值,数值,记录号,超限开始,报警时间,恢复时间,"
               "确认人,确认时间")
        .toUtf8();
}

QByteArray AlarmLog::Line(const AlarmEvent& event) {
    const Alarm& alarm = event.alarm;
    // A communication alarm belongs to the station and counts reads. Its point field therefore
    // stays empty, and its limit and value are written as plain counts: 5 gives "5", where a
    // point's limit of 3000 hundredths gives "30.00".
    const bool comms = alarm.limit == AlarmLimit::Comms;
    const auto value = [comms](qint32 v) {
        return comms ? QByteArray::number(v) : FormatValue(v).toLatin1();
    };
    QByteArray line = Time(event.time);
    line += ',' + KindWord(event.kind);
    line += ',' + QByteArray::number(alarm.station);
    line += ',' + (comms ? QByteArray() : QByteArray::number(alarm.point));
    line += ',' + LimitWord(alarm.limit);
    line += ',';
    if (alarm.limitValue)
        line +=
            comms ? QByteArray::number(*alarm.limitValue) : LimitText(*alarm.limitValue).toLatin1();
    line += ',' + value(event.value);
    // Number 0 marks a live read, so the field is left empty instead of showing a record 0.
    line += ',' + (event.recordNumber ? QByteArray::number(event.recordNumber) : QByteArray());
    line += ',' + Time(alarm.outsideSince);
    line += ',' + Time(alarm.raisedAt);
    line += ',' + Time(alarm.clearedAt);
    line += ',' + Field(alarm.acknowledgedBy);
    line += ',' + Time(alarm.acknowledgedAt);
    return line;
}

bool AlarmLog::append(const std::vector<AlarmEvent>& events, QString* why) {
    // Held through the disk write and sync too, so appends cannot interleave in the file;
    // waiting() and dropped() block for that long.
    QMutexLocker lock(&mutex_);
    for (const AlarmEvent& event : events)
        waiting_.append(Line(event) + "\r\n");
    // The cap is applied before the write is tried and counts the new lines too: 10000 waiting
    // plus 3 new drops the 3 oldest, even if this write would have succeeded.
    if (waiting_.size() > kMostWaiting) {
        const qsizetype over = waiting_.size() - kMostWaiting;
        waiting_.remove(0, over);
        dropped_ += int(over);
    }
    // An empty batch with nothing queued leaves the disk untouched, while an empty batch with
    // lines waiting is a retry.
    if (waiting_.isEmpty()) return true;
    QByteArray lines;
    for (const QByteArray& line : waiting_)
        lines += line;
    // On failure the queue stays as it is. Write cuts a partial append off again, which is what
    // lets the same lines be sent next time without doubling them.
    if (!write(lines, why)) return false;
    waiting_.clear();
    return true;
}

// Expects the caller to hold mutex_. The reason may be null, and each failure names the step that
// failed.
bool AlarmLog::write(const QByteArray& lines, QString* why) {
    QFile file(path_);
    const auto fail = [&](const QString& step, const QString& reason) {
        if (why) *why = QCoreApplication::translate("AlarmLog", "%1：%2").arg(step, reason);
        return false;
    };
    // Unbuffered, so that a write that does not fit fails here, where it can be undone.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QCoreApplication::translate("AlarmLog", "报警记录无法打开"),
                    FileErrors::Reason(file));
    const qint64 whole = WholeLinesEnd(file);
    if (whole < 0)
        return fail(QCoreApplication::translate("AlarmLog", "报警记录无法读取"),
                    FileErrors::Reason(file));
    // A torn tail has to go before the append, or the first new line would be joined onto the
    // remnant.
    if (whole != file.size() && !file.resize(whole))
        return fail(QCoreApplication::translate("AlarmLog", "报警记录末尾的残行无法去掉"),
                    FileErrors::Reason(file));
    QByteArray bytes;
    // The byte order mark and heading go in the same write as the first lines, so a failure takes
    // them away together and the next append adds them again.
    if (whole == 0) bytes = "\xEF\xBB\xBF" + Heading() + "\r\n";
    bytes += lines;
    const qint64 written = file.write(bytes);
    QString reason;
    if (written != bytes.size() || !file.flush()) {
        // The reason is taken before the resize below, which can change the file's error state.
        reason = FileErrors::Reason(file);
    } else if (!Platform::SyncToDisk(file.handle())) {
        // errno is read straight after the sync, before another call can overwrite it.
        reason = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        return true;
    }
    // What got in of this append goes again: the file ends with its last whole line.
    file.resize(whole);
    return fail(QCoreApplication::translate("AlarmLog", "报警记录写入时出错"), reason);
}

int AlarmLog::waiting() const {
    QMutexLocker lock(&mutex_);
    return int(waiting_.size());
}

int AlarmLog::dropped() const {
    QMutexLocker lock(&mutex_);
    return dropped_;
}
