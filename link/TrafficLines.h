#pragma once

#include "TrafficVerdict.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

/// One frame on the line as the traffic monitor lists it (TrafficLineText puts it in words).
struct TrafficLine {
    enum class Direction { Sent, Received, Dropped };
    QDateTime time;
    Direction direction = Direction::Sent;
    QByteArray bytes;
    /// What the monitor says of it; none for a request.
    std::optional<TrafficVerdict::Verdict> verdict;
    QByteArray framing;  ///< the MBAP header of a gateway's frame, empty on a serial line
};

/// The traffic log's lines: a ring of a fixed number of slots, oldest first. A new line is
/// copied into the oldest slot's own buffers, so a day of polling allocates nothing per frame
/// once the ring is full, and no long-lived frame sits between the short-lived blocks of the
/// heap (which would keep the allocator from giving pages back).
class TrafficLines {
public:
    explicit TrafficLines(std::size_t capacity) : capacity_(capacity) {}

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TrafficLine;
        using difference_type = std::ptrdiff_t;
        using pointer = const TrafficLine*;
        using reference = const TrafficLine&;

        const_iterator() = default;
        const_iterator(const TrafficLines* lines, std::size_t index)
            : lines_(lines), index_(index) {}
        reference operator*() const { return (*lines_)[index_]; }
        pointer operator->() const { return &(*lines_)[index_]; }
        reference operator[](difference_type n) const { return (*lines_)[index_ + std::size_t(n)]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --index_;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            index_ += std::size_t(n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            index_ -= std::size_t(n);
            return *this;
        }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return difference_type(a.index_) - difference_type(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        const TrafficLines* lines_ = nullptr;
        std::size_t index_ = 0;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    /// The i-th line, 0 the oldest kept.
    const TrafficLine& operator[](std::size_t i) const { return slots_[(start_ + i) % capacity_]; }
    const TrafficLine& at(std::size_t i) const { return (*this)[i]; }
    const TrafficLine& front() const { return (*this)[0]; }
    const TrafficLine& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    /// Adds a line, dropping the oldest when the ring is full; the line kept. The bytes are
    /// copied, so they may be a view into the caller's buffer.
    const TrafficLine& push(const QDateTime& time, TrafficLine::Direction direction,
                            QByteArrayView bytes, const TrafficVerdict::Verdict* verdict,
                            QByteArrayView framing) {
        TrafficLine* slot;
        if (size_ == capacity_) {
            slot = &slots_[start_];
            start_ = (start_ + 1) % capacity_;
        } else {
            const std::size_t index = (start_ + size_) % capacity_;
            if (index < slots_.size()) {
                slot = &slots_[index];
            } else {
                // Reserved once at its full length: the ring never moves a line.
                if (slots_.capacity() < capacity_) slots_.reserve(capacity_);
                slot = &slots_.emplace_back();
            }
            ++size_;
        }
        slot->time = time;
        slot->direction = direction;
        CopyBytes(slot->bytes, bytes);
        if (verdict) {
            slot->verdict = *verdict;
        } else {
            slot->verdict.reset();
        }
        CopyBytes(slot->framing, framing);
        ++pushed_;
        return *slot;
    }
    const TrafficLine& push(const QDateTime& time, TrafficLine::Direction direction,
                            QByteArrayView bytes,
                            const std::optional<TrafficVerdict::Verdict>& verdict,
                            QByteArrayView framing) {
        return push(time, direction, bytes, verdict ? &*verdict : nullptr, framing);
    }

    /// How many lines were added since the ring was made or last emptied, the dropped ones
    /// too: the number of the line after the newest.
    std::uint64_t pushed() const { return pushed_; }

    /// Empties the ring; the slots keep their buffers for the lines to come.
    void clear() {
        start_ = 0;
        size_ = 0;
        pushed_ = 0;
    }

private:
    // Copies the bytes, never a shared block: the caller's buffer (a reply's read chunk) is
    // freed when the caller is done with it, and a view may point into it. The slot's own
    // buffer is reused: once it has held a reply, no frame allocates.
    static void CopyBytes(QByteArray& slot, QByteArrayView from) {
        if (!slot.isDetached()) slot = QByteArray();
        if (from.isEmpty() && slot.isNull()) return;
        slot.resize(from.size());
        if (!from.isEmpty()) std::memcpy(slot.data(), from.data(), std::size_t(from.size()));
    }

    std::size_t capacity_;
    std::vector<TrafficLine> slots_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
    std::uint64_t pushed_ = 0;
};
