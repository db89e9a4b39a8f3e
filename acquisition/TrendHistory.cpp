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
        // Grows up to the capacity, then stays there: the oldest slot is reused. Until it is
        // full the ring has not wrapped, so the next read goes at the end of the last block.
        if (blocks_.empty() || qsizetype(blocks_.back().size()) == kBlockReads) {
            blocks_.emplace_back();
            const qsizetype first = qsizetype(blocks_.size() - 1) * kBlockReads;
            blocks_.back().reserve(size_t(std::min(kBlockReads, capacity_ - first)));
        }
        blocks_.back().push_back(entry);
        ++size_;
        return;
    }
    TrendRead& oldest = slot(start_);
    --perStation_[oldest.station];
    oldest = entry;
    start_ = (start_ + 1) % capacity_;
}

void TrendHistory::clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    start_ = 0;
    size_ = 0;
    perStation_.fill(0);
    silent_.fill(false);
}

qsizetype TrendHistory::memoryBytes() const {
    qsizetype bytes = 0;
    for (const std::vector<TrendRead>& block : blocks_)
        bytes += qsizetype(block.capacity() * sizeof(TrendRead));
    return bytes;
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
