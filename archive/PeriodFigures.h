#pragma once

#include "ArchiveRecord.h"
#include "PointStats.h"
#include "RecordSeries.h"

#include <vector>

/// Records missing between two neighbours in date order.
struct RecordGap {
    qint64 afterMs = 0;   ///< the date of the record before the gap (as ChartRecord::msecs)
    qint64 beforeMs = 0;  ///< the date of the record after it
    int missing = 0;      ///< records the interval would have put between them
};

/// The figures of a period, computed from its records.
struct PeriodFigures {
    int records = 0;
    qint64 firstMs = 0;
    qint64 lastMs = 0;
    qint64 intervalMs = 0;  ///< the usual step between records; 0 when unknown
    /// One entry a point, point 1 first: lowest, highest, mean and the times of the extremes.
    std::vector<PointStats> points;
    std::vector<RecordGap> gaps;
    int undated = 0;  ///< records whose date is no date, left out of everything above
};

/// The records as the record chart draws them, in the order given; a record whose date is no
/// date is left out. withDates false leaves the date texts empty, for figures only.
RecordSeries ChartSeriesOf(const std::vector<ArchivedRecord>& records, bool withDates = true);

/// The figures of the records of a period (in date order, as the archive returns them).
PeriodFigures FiguresOf(const std::vector<ArchivedRecord>& records);
