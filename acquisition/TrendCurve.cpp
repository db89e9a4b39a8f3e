#include "TrendCurve.h"

#include "TrendHistory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Sample {
    qint64 msecs = 0;
    qint32 hundredths = 0;
};

// The reads of one pixel column that the curve keeps.
struct Column {
    qint64 index = 0;
    Sample first, lowest, highest, last;

    void start(qint64 column, Sample sample) {
        index = column;
        first = lowest = highest = last = sample;
    }
    void add(Sample sample) {
        if (sample.hundredths < lowest.hundredths) lowest = sample;
        if (sample.hundredths > highest.hundredths) highest = sample;
        last = sample;
    }
    void appendTo(std::vector<QPointF>& run) const {
        std::array<Sample, 4> kept{first, lowest, highest, last};
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Sample& a, const Sample& b) { return a.msecs < b.msecs; });
        const Sample* previous = nullptr;
        for (const Sample& sample : kept) {
            if (previous && previous->msecs == sample.msecs &&
                previous->hundredths == sample.hundredths) {
                continue;
            }
            run.emplace_back(double(sample.msecs), sample.hundredths / 100.0);
            previous = &sample;
        }
    }
};

}  // namespace

TrendRuns TrendCurve(const TrendHistory& history, int station, int point, qint64 fromMs,
                     qint64 toMs, int columns) {
    TrendRuns runs;
    if (point < 0 || point >= kValueBoxCount || history.empty()) return runs;
    columns = std::max(1, columns);
    const qint64 span = std::max<qint64>(1, toMs - fromMs);
    const auto columnOf = [&](qint64 msecs) {
        return qint64(std::floor(double(msecs - fromMs) * columns / double(span)));
    };

    // One read of this station on each side of the range, so the line reaches the edges. The
    // search is bounded: a point silent for long has no line to run on anyway.
    constexpr qsizetype kEdgeSearch = 10000;
    qsizetype begin = history.lowerBound(fromMs);
    for (qsizetype i = begin - 1; i >= std::max<qsizetype>(0, begin - kEdgeSearch); --i) {
        if (history.at(i).station == station && history.at(i).has(point)) {
            begin = i;
            break;
        }
    }
    const qsizetype rangeEnd = history.lowerBound(toMs + 1);
    qsizetype end = rangeEnd;
    for (qsizetype i = rangeEnd; i < std::min(history.size(), rangeEnd + kEdgeSearch); ++i) {
        if (history.at(i).station == station && history.at(i).has(point)) {
            end = i + 1;
            break;
        }
    }

    Column column;
    bool haveColumn = false;
    bool gapSinceLast = false;
    std::vector<QPointF> run;
    for (qsizetype i = begin; i < end; ++i) {
        const TrendRead& read = history.at(i);
        if (read.station != station) continue;
        const qint32 value = read.hundredths[size_t(point)];
        if (value == TrendRead::kNotAsked) continue;
        if (value == TrendRead::kMissing) {
            gapSinceLast = true;
            continue;
        }
        const Sample sample{read.msecs, value};
        const qint64 index = columnOf(read.msecs);
        if (haveColumn && index == column.index) {
            column.add(sample);
        } else {
            if (haveColumn) column.appendTo(run);
            if (gapSinceLast && !run.empty()) {
                runs.push_back(std::move(run));
                run.clear();
            }
            column.start(index, sample);
            haveColumn = true;
        }
        gapSinceLast = false;
    }
    if (haveColumn) column.appendTo(run);
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}
