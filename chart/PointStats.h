#pragma once

#include "RecordSeries.h"

#include <vector>

/// One point's figures over the records from fromMs to toMs. Values of a missing sensor
/// ("-00.01") are counted apart and left out of the figures.
struct PointStats {
    int point = 0;       ///< 0 for point 1
    int count = 0;       ///< values in the figures
    int missing = 0;     ///< values "-00.01"
    qint32 lowest = 0;   ///< hundredths
    qint32 highest = 0;
    qint64 lowestMs = 0;  ///< the first record that holds the extreme
    qint64 highestMs = 0;
    int lowestNumber = 0;
    int highestNumber = 0;
    double mean = 0;  ///< hundredths

    /// Every value the same (over at least two records): a stuck or dead sensor.
    bool constant() const { return count > 1 && lowest == highest; }
    bool missingSensor() const { return missing > 0; }
};

/// The figures of each of the given points (0..19) over the records from fromMs to toMs.
std::vector<PointStats> StatsOf(const RecordSeries& series, const std::vector<int>& points,
                                qint64 fromMs, qint64 toMs);
