#include "TrendHistory.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

TrendHistory::TrendHistory(qsizetype capacity) : capacity_(std::max<qsizetype>(1, capacity)) {}

void TrendHistory::add(qint64 msecs, const DecodedRead& read) {
    TrendRead entry;
    entry.msecs = empty() ? msecs : std::max(msecs, at(size_ - 1).msecs);
    entry.station = read.station;
    const int asked = std::clamp(read.asked, 0, kValueBoxCount);
    std::fill(entry.hundredths.begin(), entry.hundredths.begin() + asked, TrendRead::kMissing);
    std::fill(entry.hundredths.begin() + asked, entry.hundredths.end(), TrendRead::kNotAsked);
    for (const DecodedValue& value : read.values) {
        if (value.index >= 0 && value.index < asked) {
            entry.hundredths[size_t(value.index)] = BoxTextHundredths(value.text);
        }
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

qint32 BoxTextHundredths(const QString& text) {
    // The decoder writes "#00.00", so the text without its point is the whole hundredths.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.size() - point != 3) return TrendRead::kMissing;
    bool ok = false;
    const int whole = text.left(point).toInt(&ok);
    if (!ok) return TrendRead::kMissing;
    bool fractionOk = false;
    const int fraction = text.mid(point + 1).toInt(&fractionOk);
    if (!fractionOk || fraction < 0) return TrendRead::kMissing;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int magnitude = std::abs(whole) * 100 + fraction;
    return negative ? -magnitude : magnitude;
}
