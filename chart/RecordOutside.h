#pragma once

#include "Alarm.h"
#include "AlarmLimits.h"
#include "RecordSeries.h"

#include <optional>
#include <vector>

/// A time a point of the records was beyond a limit, as the record chart shades it.
struct OutsideSpan {
    int point = 0;  ///< 0..19
    AlarmLimit limit = AlarmLimit::High;
    std::optional<qint32> limitValue{};
    /// The value furthest beyond the limit (hundredths).
    qint32 extreme = 0;
    /// The date of the first record outside.
    qint64 fromMs = 0;
    /// The date of the record that cleared it, or of the last record while it stays outside.
    qint64 toMs = 0;
    bool open = false;

    bool operator==(const OutsideSpan&) const = default;
};

/// The spans of the records (in their order, oldest first) beyond the high or low limits of
/// station's points, as the one evaluation judges them: each from the first record outside
/// of the run that raised the alarm to the record that cleared it. A missing sensor is not
/// shaded: its curve breaks and its legend says so. None when the limits do not name station.
std::vector<OutsideSpan> OutsideSpans(const RecordSeries& series, int station,
                                      const AlarmLimits& limits);
