#pragma once

#include "AlarmLimits.h"

#include <QDateTime>

#include <optional>
#include <vector>

struct LiveValues;
struct Record;

/// One read of one station as the evaluation takes it, whether a live read or a stored
/// record: each point's value in hundredths, or nothing where it did not come.
struct AlarmReading {
    int station = 0;
    QDateTime time{};
    /// The record's number when it is one; 0 for a live read.
    int recordNumber = 0;
    /// False for a read that got no valid reply: it counts towards the communication alarm
    /// and tells nothing of any point.
    bool answered = true;
    /// Point 1 first, one a point of the recorder read (the built one's unless it says other).
    std::vector<std::optional<qint32>> hundredths =
        std::vector<std::optional<qint32>>(size_t(kBuiltRecorder.points));

    /// The value of point (from 1), or nothing where it did not come.
    std::optional<qint32> at(int point) const {
        return point >= 1 && point <= int(hundredths.size()) ? hundredths[size_t(point - 1)]
                                                             : std::nullopt;
    }
};

/// A live read; one that asked for points and brought none got no valid reply. A point
/// without a sensor reads kNoSensorHundredths, as in a record.
AlarmReading FromLive(const LiveValues& values);
/// A stored record of station, its values by the stored records' sign rule and its time
/// its own date (invalid when the date is no date).
AlarmReading FromRecord(int station, const Record& record);
/// A live read of station at time that got no valid reply.
AlarmReading SilentRead(int station, const QDateTime& time);
