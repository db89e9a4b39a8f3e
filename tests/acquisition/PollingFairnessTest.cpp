#include "AcquisitionBoxesForTests.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "RecordingMessages.h"
#include "StationReplies.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTimedStation = 2;  // txtStationID: the timed loop
constexpr int kLoopStation = 5;   // txtStrarid = txtEndId: the multi-device loop

// Any read is answered whole, 40 ms later.
std::vector<FakeSerialPort::Arrival> Answer(const QByteArray& frame) {
    return StationReply(frame);
}

/// A port whose every read of the input costs a little time, as a real one does: a real-time
/// read then takes a little over its 500 ms, and a timer whose tick fell due just before the
/// read ended finds the port busy.
class SlowPort : public FakeSerialPort {
public:
    SlowPort(VirtualClock& clock, int costMs)
        : FakeSerialPort(clock), clock_(clock), costMs_(costMs) {}
    QByteArray takeInput() override {
        clock_.waitMs(costMs_);
        return FakeSerialPort::takeInput();
    }

private:
    VirtualClock& clock_;
    int costMs_;
};

/// Both polling modes at 100 ms on one port, each real-time read taking 500 ms and 3 more.
class TwoModes : public ::testing::Test, public EngineOnAFakePortOf<VirtualClock, SlowPort> {
protected:
    TwoModes() : EngineOn(3) {}

    void SetUp() override {
        port.forceOpen();
        port.setResponder(Answer);
        boxes.interval = QStringLiteral("100");
        boxes.station = QString::number(kTimedStation);
        boxes.first = boxes.last = QString::number(kLoopStation);
    }

    /// The stations polled from fromMs on, in order.
    std::vector<int> polled(qint64 fromMs = 0) const {
        std::vector<int> stations;
        for (const auto& event : port.events()) {
            if (event.kind == FakeSerialPort::Event::Kind::Send && event.timeMs >= fromMs)
                stations.push_back(std::uint8_t(event.bytes[0]));
        }
        return stations;
    }

    double timedShare(qint64 fromMs = 0) const {
        const std::vector<int> stations = polled(fromMs);
        const auto timed = std::count(stations.begin(), stations.end(), kTimedStation);
        return stations.empty() ? 0.0 : double(timed) / double(stations.size());
    }

    AcquisitionBoxesForTests boxes;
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

class ClickSpacing : public TwoModes, public ::testing::WithParamInterface<int> {};

TEST_P(ClickSpacing, BothModesGetAboutHalfTheReadsWhateverThePhaseOfTheirTimers) {
    polling.cmdOneM_Click();
    clock.advance(GetParam());
    polling.cmdLoop_Click();
    clock.advance(120000);
    EXPECT_GE(polled().size(), 200u);
    EXPECT_NEAR(timedShare(), 0.5, 0.05);
    // And it stays so: no drift over the run.
    EXPECT_NEAR(timedShare(60000), 0.5, 0.05);
    EXPECT_EQ(port.interleavings(), 0);
}

INSTANTIATE_TEST_SUITE_P(Milliseconds, ClickSpacing,
                         ::testing::Values(0, 1, 3, 7, 10, 13, 20, 25, 33, 40, 47, 50, 53, 60, 67,
                                           75, 80, 87, 90, 93, 97, 99, 100, 250, 517));

TEST_F(TwoModes, ALongCommandLeavesOneTurnPerModeAndNoBurst) {
    polling.cmdOneM_Click();
    clock.advance(30);
    polling.cmdLoop_Click();
    clock.advance(2000);
    // A command that holds the port for 3 s while both timers tick 30 times each.
    qint64 end = 0;
    engine.submit([&] {
        engine.pause(3000);
        EXPECT_LE(engine.waitingTurns(), 2) << "one turn per mode at most";
        end = clock.nowMs();
    });
    clock.advance(3000);
    ASSERT_GT(end, 0);
    // Right after it: one read of each mode, the one that waited longest first, and then
    // the two modes take turns; never two reads of one mode in a row from the backlog.
    const std::vector<int> after = polled(end);
    ASSERT_GE(after.size(), 4u);
    EXPECT_NE(after[0], after[1]);
    const auto sendsBetween = [&](qint64 from, qint64 to) {
        int n = 0;
        for (qint64 t : port.sendTimes())
            n += t >= from && t < to;
        return n;
    };
    EXPECT_EQ(sendsBetween(end, end + 1000), 2) << "a read takes 500 ms: two fit, no more";
}

TEST_F(TwoModes, StopClearsTheWaitingTurnsAtOnce) {
    polling.cmdOneM_Click();
    clock.advance(30);
    polling.cmdLoop_Click();
    int turnsBeforeStop = -1;
    int turnsAfterStop = -1;
    std::size_t sentAtStop = 0;
    // At 180 ms the timed loop's read is running and the multi-device loop keeps a turn.
    clock.at(180, [&] {
        turnsBeforeStop = engine.waitingTurns();
        polling.cmdStopOnce_Click();
        turnsAfterStop = engine.waitingTurns();
        sentAtStop = port.sent().size();
    });
    clock.advance(3000);
    EXPECT_EQ(turnsBeforeStop, 1);
    EXPECT_EQ(turnsAfterStop, 0);
    EXPECT_EQ(port.sent().size(), sentAtStop) << "nothing runs after Stop";
}

}  // namespace
