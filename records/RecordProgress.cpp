/*
 * Estimates the time a download still needs and words it in units that suit its length.
 */
#include "RecordProgress.h"

#include "RecordsTexts.h"

#include <algorithm>

namespace RecordProgress {

qint64 EstimatedMsLeft(int done, int total, qint64 elapsedMs) {
    const qint64 left = std::max(0, total - done);
    if (done <= 0) return left * kRecordWaitMs;
    // 10 of 100 records in 5000 ms leave 5000 * 90 / 10 = 45000 ms.
    return elapsedMs * left / done;
}

QString TimeLeftText(qint64 ms) {
    // Adding 999 rounds up, so 1 ms shows as 1 second; a negative time counts as 0.
    const qint64 seconds = (std::max<qint64>(0, ms) + 999) / 1000;
    if (seconds < 60) return RecordsTexts::tr("约 %1 秒").arg(seconds);
    if (seconds < 3600) {
        return RecordsTexts::tr("约 %1 分 %2 秒").arg(seconds / 60).arg(seconds % 60);
    }
    return RecordsTexts::tr("约 %1 小时 %2 分").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

}  // namespace RecordProgress
