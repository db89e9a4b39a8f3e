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
