/*
 * Cuts the history down to drawable curves, one for each requested point. TrendCurveSet first
 * finds the index range each curve needs, then walks the union of those ranges once and hands each
 * read of the station to the builders whose range holds it. The builders pass values and gaps on
 * to a CurveRunBuilder, which makes the runs.
 */
#include "TrendCurve.h"

#include "TrendHistory.h"

#include <algorithm>

namespace {

// One curve being built, read by read.
struct CurveBuilder {
    int point = 0;
    // Indexes into the history, with end one past the last read taken.
    qsizetype begin = 0;
    qsizetype end = 0;
    CurveRunBuilder runs;

    // A point that was not asked for leaves the run as it is, while a missing value reports a gap.
    void take(qint32 value, qint64 msecs, qint64 columnIndex) {
        if (value == TrendRead::kNotAsked) return;
        if (value == TrendRead::kMissing) {
            runs.gap();
            return;
        }
        runs.take(msecs, value, columnIndex);
    }
    TrendRuns finish() { return runs.finish(); }
};

}  // namespace

TrendRuns TrendCurve(const TrendHistory& history, int station, int point, qint64 fromMs,
                     qint64 toMs, int columns) {
    // The set holds one curve for the one point, so front() exists; the move takes it out before
    // the temporary goes.
    return std::move(TrendCurveSet(history, station, {point}, fromMs, toMs, columns).front());
}

std::vector<TrendRuns> TrendCurveSet(const TrendHistory& history, int station,
                                     const std::vector<int>& points, qint64 fromMs, qint64 toMs,
                                     int columns) {
    std::vector<TrendRuns> curves(points.size());
    columns = std::max(1, columns);
    // Columns per millisecond: 600 columns over 600000 ms give 0.001, one column a second. The
    // lower bound of 1 ms keeps an empty or reversed range from dividing by zero or going
    // negative.
    const double perMs = columns / double(std::max<qint64>(1, toMs - fromMs));
    const qsizetype rangeBegin = history.lowerBound(fromMs);
    const qsizetype rangeEnd = history.lowerBound(toMs + 1);

    // Each curve takes one read of the station on each side of the range, so its line runs on
    // to the edges. The search is bounded: a point silent for long has no line to run on.
    constexpr qsizetype kEdgeSearch = 10000;
    std::vector<CurveBuilder> builders;
    qsizetype begin = rangeBegin;
    qsizetype end = rangeEnd;
    for (const int point : points) {
        CurveBuilder builder;
        builder.point = point;
        builder.begin = rangeBegin;
        builder.end = rangeEnd;
        if (point >= 0 && point < kValueBoxCount) {
            // Only a real value can anchor the line outside the range; missing ones are passed
            // over here but still reach the builder as gaps.
            const auto usable = [&](qsizetype i) {
                return history.at(i).station == station && history.at(i).has(point);
            };
            for (qsizetype i = rangeBegin - 1;
                 i >= std::max<qsizetype>(0, rangeBegin - kEdgeSearch); --i) {
                if (usable(i)) {
                    builder.begin = i;
                    break;
                }
            }
            for (qsizetype i = rangeEnd; i < std::min(history.size(), rangeEnd + kEdgeSearch);
                 ++i) {
                if (usable(i)) {
                    // One past the read found, so that the read itself is included.
                    builder.end = i + 1;
                    break;
                }
            }
        } else {
            builder.end = builder.begin;  // no such point: an empty curve
        }
        begin = std::min(begin, builder.begin);
        end = std::max(end, builder.end);
        builders.push_back(std::move(builder));
    }

    for (qsizetype i = begin; i < end; ++i) {
        const TrendRead& read = history.at(i);
        if (read.station != station) continue;
        const qint64 columnIndex = CurveColumn(read.msecs, fromMs, perMs);
        for (CurveBuilder& builder : builders) {
            // The walk covers the widest range of all the curves, so each builder skips what lies
            // outside its own. For an invalid point this is true at every index, which keeps
            // hundredths from being indexed with it.
            if (i < builder.begin || i >= builder.end) continue;
            builder.take(read.hundredths[size_t(builder.point)], read.msecs, columnIndex);
        }
    }
    for (size_t k = 0; k < builders.size(); ++k)
        curves[k] = builders[k].finish();
    return curves;
}
