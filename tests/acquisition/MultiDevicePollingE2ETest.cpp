#include "AcquisitionBoxesForTests.h"
#include "Clock.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "RecordingMessages.h"
#include "SimulatedLine.h"
#include "TransactionEngine.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

#include "LateRecorderCases.h"

#include <gtest/gtest.h>

namespace {

/// What the boxes showed when a read finished: the last box is the last one written.
struct Shown {
    QString command;
    QString point1;
    QString point2;
    QString point20;
};

struct WatchedBoxes : AcquisitionBoxesForTests {
    std::function<void()> onLastValue;
    void showValue(int index, const QString& text) override {
        AcquisitionBoxesForTests::showValue(index, text);
        if (index == kValueBoxCount - 1 && onLastValue) onLastValue();
    }
};

class MultiDeviceLine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start(SimulatedLine::Stations({1, 2, 3, 4}), &why)) << why.toStdString();
    }

    SimulatedLine line;
    EventLoopClock& clock = line.clock;
    LinkStatus& status = line.status;
    TransactionEngine& engine = line.engine;
    WatchedBoxes boxes;
    RecordingMessages messages;
    LiveValuesHub hub;
    PollingController polling{engine,
                              status,
                              boxes,
                              hub,
                              [] { return true; },
                              messages,
                              clock.makeTicker(),
                              clock.makeTicker()};
};

TEST_F(MultiDeviceLine, EachTickShowsTheDeviceJustPolled) {
    std::vector<Shown> shown;
    boxes.onLastValue = [&] {
        shown.push_back({status.command(), boxes.values[0], boxes.values[1], boxes.values[19]});
    };
    boxes.interval = "600";  // a read takes a little over 500 ms
    boxes.first = "1";
    boxes.last = "4";
    polling.cmdLoop_Click();
    const QDeadlineTimer deadline(15000);
    while (shown.size() < 5 && !deadline.hasExpired()) {
        clock.waitMs(20);
    }
    const qint64 requests = status.requests();
    const qint64 replies = status.replies();
    polling.cmdStopOnce_Click();

    EXPECT_TRUE(messages.shown.empty());
    ASSERT_GE(shown.size(), 5u) << "reads finished before the deadline";
    const int expected[] = {2, 3, 4, 1, 2};
    for (size_t i = 0; i < 5; ++i) {
        const int station = expected[i];
        // n 03 00 00 00 14: station n, read 20 registers from 0
        EXPECT_TRUE(shown[i].command.startsWith(FormatHex(std::uint8_t(station)) +
                                                QStringLiteral(" 03 00 00 00 14 ")))
            << shown[i].command.toStdString();
        // Register 19 reads the station's address times 100.
        EXPECT_EQ(shown[i].point20, QStringLiteral("0%1.00").arg(station)) << "tick " << i;
        // Register 0 has no sensor (0xFFFF); register 1 stays below zero.
        EXPECT_EQ(shown[i].point1, QStringLiteral("00.00")) << "tick " << i;
        EXPECT_TRUE(shown[i].point2.startsWith(QLatin1Char('-'))) << shown[i].point2.toStdString();
    }
    // Every request was answered with a whole reply.
    EXPECT_EQ(requests, qint64(shown.size()));
    EXPECT_EQ(replies, requests);
}

class LateTimedLoop : public MultiDeviceLine, public ::testing::WithParamInterface<LateCase> {};

// The timed loop against a recorder that answers later than the read's 500 ms: every reply
// it could show would be the reply to an earlier read, so it shows none and counts none.
// In time, each read shows its own.
TEST_P(LateTimedLoop, NeverShowsAnEarlierReplyAsTheCurrentOne) {
    int valuesShown = 0;
    boxes.onLastValue = [&] { ++valuesShown; };
    engine.setEndOnWholeReply(GetParam().wholeReply);
    ASSERT_TRUE(line.sim.command(QStringLiteral("late %1").arg(GetParam().lateMs)));
    boxes.station = "3";
    boxes.interval = "700";
    polling.cmdOneM_Click();
    ASSERT_TRUE(clock.waitFor(20000, [&] { return status.requests() >= 4; }));
    polling.cmdStopOnce_Click();
    // The read under way at the stop ends as it would.
    ASSERT_TRUE(clock.waitFor(5000, [&] { return !engine.busy(); }));
    EXPECT_TRUE(messages.shown.empty());
    if (GetParam().lateMs > 500) {
        EXPECT_EQ(valuesShown, 0);
        EXPECT_EQ(status.replies(), 0);
    } else {
        EXPECT_GE(valuesShown, 3) << "all but the read under way have ended";
        EXPECT_EQ(boxes.values[19], QStringLiteral("03.00")) << "station 3's own reply";
    }
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateTimedLoop, LateCases(), LateCaseName);

}  // namespace
