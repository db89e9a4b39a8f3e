#pragma once

// The program's clock with its waits ending on a deadline the system keeps to the microsecond:
// a timerfd armed on CLOCK_MONOTONIC and watched by the event loop, in place of the QTimer that
// EventLoopClock waits on. Qt 6.4 sleeps for a timer in whole milliseconds counted from the
// moment the loop goes to sleep, and the kernel lets a poll of 300 ms end 0.3 ms late (a
// thousandth of it); a wait watched this way ends within the timer slack (50 us). For the
// benchmarks that tell how much of a transaction's cost is that rounding. Linux only.
#include "Clock.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

class PreciseWaitClock : public EventLoopClock {
public:
    bool waitMs(int ms) override { return waitFor(ms, {}); }

    bool waitFor(int ms, const std::function<bool()>& done) override {
        if (done && done()) return true;
        if (ms <= 0) return true;
        // One timer a wait: waits nest when a handler inside one waits itself.
        const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd < 0) return EventLoopClock::waitFor(ms, done);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t deadline =
            std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec + std::int64_t(ms) * 1000000;
        itimerspec due{};
        due.it_value.tv_sec = time_t(deadline / 1000000000);
        due.it_value.tv_nsec = long(deadline % 1000000000);
        timerfd_settime(fd, TFD_TIMER_ABSTIME, &due, nullptr);
        constexpr int kDone = 2;
        QEventLoop loop;
        QSocketNotifier expired(fd, QSocketNotifier::Read);
        QObject::connect(&expired, &QSocketNotifier::activated, &loop, [&] { loop.exit(0); });
        if (done) {
            QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                 if (done()) loop.exit(kDone);
                             });
        }
        const int rc = loop.exec();
        expired.setEnabled(false);
        close(fd);
        return rc == 0 || rc == kDone;
    }
};
