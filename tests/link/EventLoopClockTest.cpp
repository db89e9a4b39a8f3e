/*
 * Runs EventLoopClock against real time: waits must last long enough, let timers fire meanwhile
 * and end early once the application exits. The tests need a QCoreApplication that already exists.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EventLoopClock, WaitsAtLeastTheTimeAndHandlesEventsMeanwhile) {
    EventLoopClock clock;
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(clock.waitMs(30));
    EXPECT_GE(elapsed.elapsed(), 30);
    EXPECT_TRUE(timerRan) << "a timer that falls due during the wait runs inside it";
}

TEST(EventLoopClock, TickerRunsItsCallbackRepeatedly) {
    EventLoopClock clock;
    std::unique_ptr<Ticker> ticker = clock.makeTicker();
    int ticks = 0;
    ticker->setCallback([&] { ++ticks; });
    ticker->setIntervalMs(5);
    ticker->start();
    EXPECT_TRUE(ticker->isActive());
    // At 5 ms about twelve ticks fit in, but only two are required, so a slow machine still
    // passes.
    clock.waitMs(60);
    ticker->stop();
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(ticker->isActive());
}

// Last in this file: once the application is ending, every later wait ends at once too.
TEST(EventLoopClock, AWaitEndsEarlyWhenTheProgramEnds) {
    EventLoopClock clock;
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    // The long wait makes sure that only the exit can end it in reasonable time.
    EXPECT_FALSE(clock.waitMs(60000));
    EXPECT_FALSE(clock.waitMs(60000)) << "and the next wait does not start either";
}

}  // namespace
