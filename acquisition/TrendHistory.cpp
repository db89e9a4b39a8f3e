#include "TrendHistory.h"

#include <algorithm>

TrendHistory::TrendHistory(qsizetype capacity) : capacity_(std::max<qsizetype>(1, capacity)) {}

void TrendHistory::add(const LiveValues& values) {
    TrendRead entry;
    const qint64 msecs = values.time.toMSecsSinceEpoch();
    entry.msecs = empty() ? msecs : std::max(msecs, at(size_ - 1).msecs);
    entry.station = values.station;
    const int asked = std::clamp(values.asked, 0, kValueBoxCount);
    for (int point = 0; point < kValueBoxCount; ++point) {
        entry.hundredths[size_t(point)] = point >= asked      ? TrendRead::kNotAsked
                                          : values.has(point) ? values.hundredths[size_t(point)]
                                                              : TrendRead::kMissing;
    }

    // A station that stays silent (unplugged, the port closed while the polling ticks on) is
    // one gap until a value comes: a gap for every tick would push the real reads out of the
    // ring within minutes.
    const bool gap = std::none_of(entry.hundredths.begin(), entry.hundredths.end(),
                                  [](qint32 h) { return h > TrendRead::kNotAsked; });
    if (gap && silent_[entry.station]) return;
    silent_[entry.station] = gap;

    ++perStation_[entry.station];
    if (size_ < capacity_) {
        // Grows up to the capacity, then stays there: the oldest slot is reused.
        if (qsizetype(reads_.size()) < capacity_) {
            // Grown by hand so that the storage ends at the capacity, not at a power of two.
            if (reads_.size() == reads_.capacity()) {
                reads_.reserve(size_t(std::min(capacity_, std::max<qsizetype>(1024, size_ * 2))));
            }
            reads_.push_back(entry);
        } else {
            reads_[size_t((start_ + size_) % capacity_)] = entry;
        }
        ++size_;
        return;
    }
    TrendRead& oldest = reads_[size_t(start_)];
    --perStation_[oldest.station];
    oldest = entry;
    start_ = (start_ + 1) % capacity_;
}

void TrendHistory::clear() {
    reads_.clear();
    reads_.shrink_to_fit();
    start_ = 0;
    size_ = 0;
    perStation_.fill(0);
    silent_.fill(false);
}

qsizetype TrendHistory::lowerBound(qint64 msecs) const {
    qsizetype low = 0;
    qsizetype high = size_;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (at(middle).msecs < msecs) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

std::vector<int> TrendHistory::stations() const {
    std::vector<int> seen;
    for (int station = 0; station < int(perStation_.size()); ++station) {
        if (perStation_[size_t(station)] > 0) seen.push_back(station);
    }
    return seen;
}
