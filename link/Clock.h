#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

/// A repeating window timer. Like a window timer it never runs its callback again while an
/// earlier call of it is still inside a wait, and ticks missed meanwhile are not made up.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void setIntervalMs(int ms) = 0;
    virtual int intervalMs() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

protected:
    void fire() {
        if (callback_) callback_();
    }

private:
    std::function<void()> callback_;
};

/// The time base of the program: a monotonic millisecond clock, the wait that keeps the
/// window live, and window timers. Tests replace it with virtual time.
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds on a monotonic clock.
    virtual qint64 nowMs() const = 0;
    /// Waits at least ms milliseconds while handling window events. Returns false when the
    /// wait was cut short because the program is ending.
    virtual bool waitMs(int ms) = 0;
    /// Like waitMs, but ends as soon as done() holds; done() is asked whenever window events
    /// have been handled. Returns false when the wait was cut short because the program is
    /// ending.
    virtual bool waitFor(int ms, const std::function<bool()>& done) {
        const qint64 end = nowMs() + ms;
        while (!done()) {
            const qint64 left = end - nowMs();
            if (left <= 0) return true;
            if (!waitMs(1)) return false;
        }
        return true;
    }
    /// Handles the window events that are pending now, once.
    virtual void processEvents() = 0;
    virtual std::unique_ptr<Ticker> makeTicker() = 0;
};

/// The real time base: QElapsedTimer, nested QEventLoop waits and QTimer.
class EventLoopClock : public Clock {
public:
    EventLoopClock();
    qint64 nowMs() const override;
    bool waitMs(int ms) override;
    bool waitFor(int ms, const std::function<bool()>& done) override;
    void processEvents() override;
    std::unique_ptr<Ticker> makeTicker() override;

private:
    QElapsedTimer origin_;
};
