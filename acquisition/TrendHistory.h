#pragma once

#include "LiveValues.h"
#include "ValueDecoder.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

/// One read in the trend history: when its reply was taken, from which station, and the value of
/// each point in hundredths (or kMissing / kNotAsked).
struct TrendRead {
    /// Asked for but it did not come: a gap in the curve.
    static constexpr qint32 kMissing = std::numeric_limits<qint32>::min();
    /// Not asked for (a data length under the points): the read says nothing about the point.
    static constexpr qint32 kNotAsked = kMissing + 1;

    qint64 msecs = 0;
    std::uint8_t station = 0;
    std::array<qint32, kValueBoxCount> hundredths{};

    bool has(int point) const { return hundredths[size_t(point)] > kNotAsked; }
};

/// The reads the trend chart draws from: a ring of a fixed number of reads that drops the
/// oldest once full, so memory stays flat however long the polling runs. Reads are kept in
/// the order they came, with times that never go back. The ring grows a block at a time and
/// never moves a read: memory follows the reads kept, with no copy of the whole ring and no
/// freed block behind it for the allocator to keep.
class TrendHistory {
public:
    /// A day at one read a second for each of four stations.
    static constexpr qsizetype kDefaultCapacity = 24 * 3600 * 4;
    /// Reads a block holds (384 KiB of reads).
    static constexpr qsizetype kBlockReads = 4096;

    explicit TrendHistory(qsizetype capacity = kDefaultCapacity);

    /// Adds a read at its time. A time before the newest read's (the computer's clock set
    /// back) is taken as the newest read's, so the history stays in time order. A read that
    /// brought no value right after another of the same station's is not kept again.
    void add(const LiveValues& values);
    void clear();

    qsizetype size() const { return size_; }
    qsizetype capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    /// The bytes the reads take: the reads kept, rounded up to a block; at most capacity()
    /// reads' worth, however many were added.
    qsizetype memoryBytes() const;
    /// The i-th read, 0 the oldest kept.
    const TrendRead& at(qsizetype i) const { return slot((start_ + i) % capacity_); }
    /// The index of the first read at or after msecs (size() when there is none).
    qsizetype lowerBound(qint64 msecs) const;
    /// The stations seen in the reads kept, in ascending order.
    std::vector<int> stations() const;

private:
    const TrendRead& slot(qsizetype index) const {
        return blocks_[size_t(index / kBlockReads)][size_t(index % kBlockReads)];
    }
    TrendRead& slot(qsizetype index) {
        return blocks_[size_t(index / kBlockReads)][size_t(index % kBlockReads)];
    }

    qsizetype capacity_;
    qsizetype start_ = 0;
    qsizetype size_ = 0;
    // Each block is reserved once at its full length (the last one only up to the capacity)
    // and filled in place.
    std::vector<std::vector<TrendRead>> blocks_;
    // How many reads kept are from each station, so stations() needs no scan.
    std::array<qsizetype, 256> perStation_{};
    // Whether each station's newest read brought no value.
    std::array<bool, 256> silent_{};
};
