#include "Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#if defined(__linux__)
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include <memory>

namespace {

/// The end of one wait, which quits its loop when it comes. Qt sleeps for a timer in whole
/// milliseconds counted from when the loop goes to sleep, so a 300 ms wait would end up to a
/// millisecond late and by a different amount each time; on Linux the loop watches a timer
/// of the system's instead, which ends within the kernel's timer slack (50 us).
class Deadline {
public:
    Deadline(QEventLoop& loop, qint64 leftNs) {
#if defined(__linux__)
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ >= 0) {
            itimerspec due{};
            due.it_value.tv_sec = time_t(leftNs / 1000000000);
            due.it_value.tv_nsec = long(leftNs % 1000000000);
            if (timerfd_settime(fd_, 0, &due, nullptr) == 0) {
                notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
                QObject::connect(notifier_.get(), &QSocketNotifier::activated, &loop, [&] {
                    came_ = true;
                    loop.quit();
                });
                return;
            }
            ::close(fd_);
            fd_ = -1;
        }
#endif
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &loop, [&] {
            came_ = true;
            loop.quit();
        });
        timer_.start(static_cast<int>((leftNs + 999999) / 1000000));
    }
    ~Deadline() {
#if defined(__linux__)
        notifier_.reset();
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    /// The time came (rather than the loop ending for another reason).
    bool came() const {
        return came_;
    }

private:
#if defined(__linux__)
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
#endif
    QTimer timer_;
    bool came_ = false;
};

class QtTicker : public Ticker {
public:
    QtTicker() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    void setIntervalMs(int ms) override { timer_.setInterval(ms); }
    int intervalMs() const override { return timer_.interval(); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

EventLoopClock::EventLoopClock() {
    origin_.start();
}

qint64 EventLoopClock::nowMs() const {
    return origin_.elapsed();
}

bool EventLoopClock::waitMs(int ms) {
    return waitFor(ms, {});
}

bool EventLoopClock::waitFor(int ms, const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    const qint64 totalNs = qint64(ms) * 1000000;
    constexpr int kDone = 2;
    for (;;) {
        if (done && done()) return true;
        const qint64 leftNs = totalNs - waited.nsecsElapsed();
        if (leftNs <= 0) return true;
        QEventLoop loop;
        // One deadline a wait: waits nest when a handler inside one waits itself.
        const Deadline deadline(loop, leftNs);
        // Asked each time the loop has handled what was pending and is about to sleep, so the
        // wait ends right after the event that made done() true, with no polling.
        if (done) {
            QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                 if (done()) loop.exit(kDone);
                             });
        }
        // Besides done(), the loop ends early only when the application asks every loop to end.
        const int rc = loop.exec();
        if (rc == kDone) return true;
        if (rc != 0 || !deadline.came()) return false;
    }
}

void EventLoopClock::processEvents() {
    QCoreApplication::processEvents();
}

std::unique_ptr<Ticker> EventLoopClock::makeTicker() {
    return std::make_unique<QtTicker>();
}
