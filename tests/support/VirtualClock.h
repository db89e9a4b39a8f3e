#pragma once

#include "Clock.h"

#include <functional>
#include <map>

/// Virtual time for tests. Nothing happens between calls: time moves only inside waitMs()
/// and advance(), which run every event that falls due on the way, in time order, nested
/// exactly as window events run inside a real wait.
class VirtualClock : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    bool waitMs(int ms) override;
    bool waitFor(int ms, const std::function<bool()>& done) override;
    void processEvents() override;
    std::unique_ptr<Ticker> makeTicker() override;

    /// Runs fn at the given virtual time (or at once in the next wait, if that has passed).
    void at(qint64 timeMs, std::function<void()> fn);
    void after(qint64 delayMs, std::function<void()> fn) { at(now_ + delayMs, std::move(fn)); }
    /// Lets time pass from the test's top level, as the window's idle event loop would.
    void advance(qint64 ms);

    /// How many waits are running inside each other right now.
    int waitDepth() const { return depth_; }

private:
    friend class VirtualTicker;
    struct Key {
        qint64 time;
        quint64 order;
        bool operator<(const Key& other) const {
            return time != other.time ? time < other.time : order < other.order;
        }
    };
    quint64 schedule(qint64 timeMs, std::function<void()> fn);
    void cancel(quint64 order);
    void runUntil(qint64 endMs, const std::function<bool()>& done = {});

    qint64 now_ = 0;
    quint64 nextOrder_ = 0;
    int depth_ = 0;
    std::map<Key, std::function<void()>> events_;
};
