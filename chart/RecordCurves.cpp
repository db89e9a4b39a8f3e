/*
 * Cuts a series down to what a chart of a given width can draw, and answers the two questions the
 * chart asks of the same records: their value range and the record nearest a date. RecordCurves
 * picks the records in sight, places each in a pixel column and feeds one run builder a point. The
 * functions keep no state between calls and leave the series as it is.
 */
#include "RecordCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The records that fall inside [fromMs, toMs], with one neighbour on each side.
std::pair<size_t, size_t> Window(const RecordSeries& series, qint64 fromMs, qint64 toMs) {
    // The scan covers the whole series because records may be out of date order, so a search by
    // halves could miss some.
    const auto& records = series.records;
    size_t begin = records.size();
    size_t end = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].msecs < fromMs || records[i].msecs > toMs) continue;
        begin = std::min(begin, i);
        end = i + 1;
    }
    // The start values, size and 0, still stand when no record was inside.
    if (begin >= end) {
        // Nothing inside: the neighbours across the range still draw the line through it.
        for (size_t i = 0; i + 1 < records.size(); ++i) {
            if (records[i].msecs < fromMs && records[i + 1].msecs > toMs) return {i, i + 2};
        }
        return {0, 0};
    }
    return {begin > 0 ? begin - 1 : 0, std::min(end + 1, records.size())};
}

}  // namespace

std::vector<TrendRuns> RecordCurves(const RecordSeries& series, const std::vector<int>& points,
                                    qint64 fromMs, qint64 toMs, int columns) {
    std::vector<CurveRunBuilder> builders(points.size());
    // Both limits keep the scale finite and above zero: 800 columns over 8,000,000 ms give 0.0001
    // column a millisecond.
    const double perMs = std::max(1, columns) / double(std::max<qint64>(1, toMs - fromMs));
    const auto [begin, end] = Window(series, fromMs, toMs);
    for (size_t i = begin; i < end; ++i) {
        const ChartRecord& record = series.records[i];
        const qint64 column = CurveColumn(record.msecs, fromMs, perMs);
        for (size_t k = 0; k < points.size(); ++k) {
            const int point = points[k];
            // The builder of such a point stays unfed but keeps its place, so curves[k] still
            // belongs to points[k].
            if (point < 0 || point >= kChartPoints) continue;
            if (record.gapBefore && i > begin) builders[k].gap();
            const qint32 value = record.hundredths[size_t(point)];
            if (value == kMissingSensor) {
                builders[k].gap();
                continue;
            }
            builders[k].take(record.msecs, value, column);
        }
    }
    std::vector<TrendRuns> curves;
    curves.reserve(builders.size());
    for (CurveRunBuilder& builder : builders)
        curves.push_back(builder.finish());
    return curves;
}

std::pair<double, double> ValueRange(const RecordSeries& series, const std::vector<int>& points,
                                     qint64 fromMs, qint64 toMs) {
    qint32 low = std::numeric_limits<qint32>::max();
    qint32 high = std::numeric_limits<qint32>::min();
    for (const ChartRecord& record : series.records) {
        if (record.msecs < fromMs || record.msecs > toMs) continue;
        for (const int point : points) {
            if (point < 0 || point >= kChartPoints) continue;
            const qint32 value = record.hundredths[size_t(point)];
            if (value == kMissingSensor) continue;
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    // The start values cross only while no value was taken.
    if (low > high) return {0, 1};
    return {low / 100.0, high / 100.0};
}

int NearestRecord(const RecordSeries& series, qint64 msecs) {
    int nearest = -1;
    qint64 best = std::numeric_limits<qint64>::max();
    for (size_t i = 0; i < series.records.size(); ++i) {
        const qint64 distance = std::abs(series.records[i].msecs - msecs);
        // On a tie the earlier index stays.
        if (distance < best) {
            best = distance;
            nearest = int(i);
        }
    }
    return nearest;
}
