#pragma once

#include "Alarm.h"
#include "AlarmLimits.h"
#include "AlarmReading.h"

#include <QDateTime>

#include <optional>
#include <vector>

struct Record;

/// A time a point of a series of records was outside its limits (or read a missing sensor),
/// as the one evaluation judges it: from the first record outside of the run that raised the
/// alarm to the record that cleared it.
struct OutsidePeriod {
    int point = 0;
    AlarmLimit limit = AlarmLimit::High;
    std::optional<qint32> limitValue{};
    /// The value furthest beyond the limit (hundredths).
    qint32 extreme = 0;
    int firstRecord = 0;
    QDateTime firstOutside{};
    int raisedRecord = 0;
    QDateTime raisedAt{};
    /// 0 and invalid when the series ends with the point still outside.
    int clearedRecord = 0;
    QDateTime clearedAt{};

    bool open() const { return clearedRecord == 0; }
    bool operator==(const OutsidePeriod&) const = default;
};

/// The periods of station's records (in the order given, oldest first) outside the limits of
/// its points, in the order they began; none when the limits do not name the station. For the
/// record chart's shading, the report of a period and the command line's download.
std::vector<OutsidePeriod> OutsidePeriods(const std::vector<Record>& records, int station,
                                          const AlarmLimits& limits);
/// The same for records already decoded into readings (the record chart's): each reading's
/// recordNumber names its record in the periods, and its station is taken as station's.
std::vector<OutsidePeriod> ReadingsOutsidePeriods(const std::vector<AlarmReading>& records,
                                                  int station, const AlarmLimits& limits);
