#pragma once

#include "Clock.h"
#include "TransactionEngine.h"

#include <QDeadlineTimer>

#include <ctime>
#include <functional>

/// The processor time this process has used, in seconds.
inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/// A real-time read of station 21 through the engine: the reply's length.
inline qsizetype RealTimeReadLength(TransactionEngine& engine) {
    // 15 03 00 00 00 14: station 21, read the 20 live values
    return engine.transact(ReadHoldingRegisters(21, 0, 20), TransactionSpec::indicator(200, 300))
        .reply.size();
}

/// Lets the window's events run until the condition holds or the time is up.
inline bool WaitFor(EventLoopClock& clock, const std::function<bool()>& condition, int ms) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        clock.waitMs(20);
    }
    return true;
}
