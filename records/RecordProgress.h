#pragma once

#include <QString>
#include <QtGlobal>

/// The time a read-all still needs, estimated from the records done so far.
namespace RecordProgress {

/// What one record costs at least: the 300 ms wait of its request.
inline constexpr qint64 kRecordWaitMs = 300;

/// Before the first record the fixed wait stands in; later the time taken so far per record.
qint64 EstimatedMsLeft(int done, int total, qint64 elapsedMs);

/// "约 3 分 20 秒", "约 45 秒", rounded up to whole seconds.
QString TimeLeftText(qint64 ms);

}  // namespace RecordProgress
