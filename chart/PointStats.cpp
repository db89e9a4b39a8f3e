/*
 * Each valid point gets its own pass over the series, which counts missing values apart and takes
 * the first extremes and the mean of the rest within the dates, both ends included.
 */
#include "PointStats.h"

std::vector<PointStats> StatsOf(const RecordSeries& series, const std::vector<int>& points,
                                qint64 fromMs, qint64 toMs) {
    std::vector<PointStats> all;
    for (const int point : points) {
        // Dropped, not returned empty: the result can be shorter than `points`, so stats.point
        // tells which point an entry is for.
        if (point < 0 || point >= kChartPoints) continue;
        PointStats stats;
        stats.point = point;
        double sum = 0;
        for (const ChartRecord& record : series.records) {
            if (record.msecs < fromMs || record.msecs > toMs) continue;
            const qint32 value = record.hundredths[size_t(point)];
            if (value == kMissingSensor) {
                ++stats.missing;
                continue;
            }
            // The first value sets both extremes. After 512, 498, 498 the lowest stays with the
            // second record, as a tie replaces nothing.
            if (stats.count == 0 || value < stats.lowest) {
                stats.lowest = value;
                stats.lowestMs = record.msecs;
                stats.lowestNumber = record.number;
            }
            if (stats.count == 0 || value > stats.highest) {
                stats.highest = value;
                stats.highestMs = record.msecs;
                stats.highestNumber = record.number;
            }
            sum += value;
            ++stats.count;
        }
        stats.mean = stats.count ? sum / stats.count : 0;
        all.push_back(stats);
    }
    return all;
}
