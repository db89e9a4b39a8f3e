/*
 * Runs events from a map sorted by time, moving now_ to each as it falls due. An event may
 * schedule, cancel or wait itself, so runUntil() can be nested, with every level sharing the map
 * and the time. A ticker is an event that schedules its successor after each tick.
 */
#include "VirtualClock.h"

#include <optional>

class VirtualTicker : public Ticker {
public:
    explicit VirtualTicker(VirtualClock& clock) : clock_(clock) {}
    // The scheduled event captures this, so it must be cancelled before the ticker goes.
    ~VirtualTicker() override { stop(); }

    void setIntervalMs(int ms) override {
        interval_ = ms;
        // A running ticker counts its new interval from now.
        if (active_) start();
    }
    int intervalMs() const override { return interval_; }
    void start() override {
        stop();
        active_ = true;
        arm(clock_.nowMs() + interval_);
    }
    void stop() override {
        if (pending_) clock_.cancel(*pending_);
        pending_.reset();
        active_ = false;
    }
    bool isActive() const override { return active_; }

private:
    void arm(qint64 due) {
        // A zero interval never ticks, as a window timer of interval 0 never does here.
        if (interval_ <= 0) return;
        pending_ = clock_.schedule(due, [this, due] { tick(due); });
    }
    void tick(qint64 due) {
        // The event has left the map already, so its number is no longer valid.
        pending_.reset();
        if (!active_) return;
        // Like a window timer: the next tick is one interval on, and a tick that falls due
        // while this one is still running is not made up for afterwards.
        qint64 next = due + interval_;
        fire();
        // The handler may have stopped or restarted the ticker; arming again after a restart would
        // double the ticks.
        if (!active_ || pending_) return;
        // With interval 100, a tick due at 100 whose handler waits until 350 skips 200 and 300 and
        // goes on at 400.
        while (next <= clock_.nowMs())
            next += interval_;
        arm(next);
    }

    VirtualClock& clock_;
    int interval_ = 0;
    bool active_ = false;
    std::optional<quint64> pending_;
};

quint64 VirtualClock::schedule(qint64 timeMs, std::function<void()> fn) {
    // The number settles ties, first scheduled first, and is the handle for cancel().
    const quint64 order = nextOrder_++;
    events_.emplace(Key{timeMs, order}, std::move(fn));
    return order;
}

void VirtualClock::cancel(quint64 order) {
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        if (it->first.order == order) {
            events_.erase(it);
            return;
        }
    }
}

void VirtualClock::at(qint64 timeMs, std::function<void()> fn) {
    schedule(timeMs, std::move(fn));
}

void VirtualClock::runUntil(qint64 endMs, const std::function<bool()>& done) {
    ++depth_;
    while (!events_.empty() && events_.begin()->first.time <= endMs) {
        if (done && done()) {
            --depth_;
            return;
        }
        auto first = events_.begin();
        // An overdue event runs at the present time; the clock never goes back.
        if (first->first.time > now_) now_ = first->first.time;
        // Taken out before the call, so that a wait inside fn cannot run it a second time.
        std::function<void()> fn = std::move(first->second);
        events_.erase(first);
        fn();
    }
    if (done && done()) {
        --depth_;
        return;
    }
    // A nested wait may have gone past endMs already.
    if (endMs > now_) now_ = endMs;
    --depth_;
}

bool VirtualClock::waitMs(int ms) {
    runUntil(now_ + ms);
    return true;
}

bool VirtualClock::waitFor(int ms, const std::function<bool()>& done) {
    runUntil(now_ + ms, done);
    return true;
}

void VirtualClock::processEvents() {
    // Runs what is due now, including events that these add for the same moment.
    runUntil(now_);
}

void VirtualClock::advance(qint64 ms) {
    runUntil(now_ + ms);
}

std::unique_ptr<Ticker> VirtualClock::makeTicker() {
    return std::make_unique<VirtualTicker>(*this);
}
