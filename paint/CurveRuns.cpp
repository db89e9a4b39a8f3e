/*
 * Gathers values one pixel column at a time: take() holds a column back until a value of another
 * column, or finish(), turns it into one to four points of the current run.
 */
#include "CurveRuns.h"

#include <algorithm>
#include <array>
#include <cmath>

void CurveRunBuilder::take(qint64 msecs, qint32 hundredths, qint64 column) {
    const Sample sample{msecs, hundredths};
    if (haveColumn_ && column == column_) {
        if (sample.hundredths < lowest_.hundredths) lowest_ = sample;
        if (sample.hundredths > highest_.hundredths) highest_ = sample;
        last_ = sample;
    } else {
        // Closed before the run is split, so that the old column's points stay on their side of
        // the gap.
        if (haveColumn_) closeColumn();
        if (gapSinceLast_ && !run_.empty()) {
            runs_.push_back(std::move(run_));
            run_.clear();
        }
        column_ = column;
        first_ = lowest_ = highest_ = last_ = sample;
        haveColumn_ = true;
    }
    gapSinceLast_ = false;
}

void CurveRunBuilder::closeColumn() {
    // A column of one value holds it four times; the loop below leaves one point.
    std::array<Sample, 4> kept{first_, lowest_, highest_, last_};
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Sample& a, const Sample& b) { return a.msecs < b.msecs; });
    const Sample* previous = nullptr;
    for (const Sample& sample : kept) {
        if (previous && previous->msecs == sample.msecs &&
            previous->hundredths == sample.hundredths) {
            continue;
        }
        run_.emplace_back(double(sample.msecs), sample.hundredths / 100.0);
        previous = &sample;
    }
}

TrendRuns CurveRunBuilder::finish() {
    if (haveColumn_) closeColumn();
    haveColumn_ = false;
    if (!run_.empty()) runs_.push_back(std::move(run_));
    run_.clear();
    return std::move(runs_);
}

qint64 CurveColumn(qint64 msecs, qint64 fromMs, double perMs) {
    // Rounds down before the cast: -0.5 gives column -1, where truncation would put it in column
    // 0.
    return qint64(std::floor(double(msecs - fromMs) * perMs));
}
