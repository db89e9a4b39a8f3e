/*
 * Drives the polling buttons against a fake serial port on a virtual clock and checks which frames
 * go out, at what time, and what reaches the boxes, counters and messages. A test sets box texts,
 * clicks, advances the clock, then compares the port's sent frames with the expected ones. A
 * single read runs to its end inside the click, while the two loops read only when their timers
 * tick. All modes share one engine and one port, so several tests depend on a read taking 500 ms
 * and on what falls due during it.
 */
#include "AcquisitionBoxesForTests.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "RecordingMessages.h"
#include "StationReplies.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The base class brings the engine, port, status and clock, and is constructed before the members,
// so the controller can bind to them.
class Polling : public ::testing::Test, public EngineOnAFakePort {
protected:
    AcquisitionBoxesForTests boxes;
    RecordingMessages messages;
    // The controller asks for this through a lambda, so a test can change it in mid-run. It is
    // separate from the fake port's own state, which SetUp opens.
    bool portIsOpen = true;
    LiveValuesHub hub;
    // Must stay below the members it refers to: it is then built after them and destroyed before
    // them. Both tickers come from the one virtual clock, which puts the two modes on one
    // timeline.
    PollingController polling{engine,
                              status,
                              boxes,
                              hub,
                              [this] { return portIsOpen; },
                              messages,
                              clock.makeTicker(),
                              clock.makeTicker()};

    void SetUp() override {
        port.forceOpen();
        // The expected values rely on these replies: register k of station n shows as n.k with two
        // digits each, so register 19 of station 2 shows 02.19.
        port.setResponder([](const QByteArray& frame) { return StationReply(frame); });
    }

    // The first byte of a frame is the station address. The cast to an unsigned byte keeps 254 and
    // 255 from turning negative where char is signed.
    std::vector<int> polledStations() const {
        std::vector<int> stations;
        for (const QByteArray& frame : port.sent())
            stations.push_back(std::uint8_t(frame[0]));
        return stations;
    }
};

// The range as typed into the two boxes, and the stations expected in order. The length of the
// list also sets how many ticks the test runs.
struct AddressCase {
    const char* first;
    const char* last;
    std::vector<int> polled;
};

class AddressSequence : public Polling, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressSequence, AdvancesBeforeEachTickAndWrapsToTheFirst) {
    boxes.first = GetParam().first;
    boxes.last = GetParam().last;
    polling.cmdLoop_Click();
    // One tick per expected station at 1000 ms each. The extra 600 ms covers the last 500 ms read
    // but stops short of another tick: four stations would take 4600 ms.
    clock.advance(1000 * qint64(GetParam().polled.size()) + 600);
    EXPECT_EQ(polledStations(), GetParam().polled);
    EXPECT_TRUE(messages.shown.empty());
}

// The address starts at the first box and moves on before the read, so 1 to 4 begins with 2 and
// reaches 1 only after 4. With 5 to 2, the next address is already above the last, so each tick
// falls back to 5. Address 0 is polled like the others.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AddressSequence,
    ::testing::Values(AddressCase{"1", "4", {2, 3, 4, 1, 2, 3, 4, 1}},
                      AddressCase{"3", "3", {3, 3, 3}},
                      AddressCase{"5", "2", {5, 5, 5}},  // first above last: always the first
                      AddressCase{"254", "255", {255, 254, 255, 254}},
                      AddressCase{"0", "1", {1, 0, 1}}));

TEST_F(Polling, EachLoopTickShowsTheDevicePolled) {
    boxes.first = "1";
    boxes.last = "3";
    polling.cmdLoop_Click();
    for (int station : {2, 3, 1}) {
        // The tick's read is over when advance returns, so the boxes already hold this station's
        // values.
        clock.advance(1000);
        EXPECT_EQ(boxes.values[19], QStringLiteral("%1.19").arg(station, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(polling.currentAddress(), station);
    }
}

// A second click resets both the address and the countdown. It comes at 2600, so the next tick is
// at 3600 and polls 2 again; on the old timing, ticks at 3000 and 4000 would have sent two frames.
TEST_F(Polling, RestartingTheLoopStartsTheRangeAgain) {
    polling.cmdLoop_Click();
    clock.advance(2600);  // polled 2 and 3
    polling.cmdLoop_Click();
    clock.advance(1600);
    EXPECT_EQ(polledStations(), (std::vector<int>{2, 3, 2}));
}

struct CounterCase {
    qint64 before;
    qint64 after;
};

class CounterLimit : public Polling, public ::testing::WithParamInterface<CounterCase> {};

// The tick compares the counter with 65535 before its read adds one. So 65535 still passes and
// becomes 65536, while 65536 is set to 0 first and ends at 1.
TEST_P(CounterLimit, TickStartsCountingAgainPast65535) {
    for (auto start : {&PollingController::cmdOneM_Click, &PollingController::cmdLoop_Click}) {
        (polling.*start)();
        // Has to follow the click, because starting the timed loop zeroes the counters.
        status.setRequests(GetParam().before);
        clock.advance(1000);  // one tick, whose read ends inside it
        EXPECT_EQ(status.requests(), GetParam().after);
        // Stops this mode before the next pass, so that only one timer ticks while the other mode
        // is measured.
        polling.cmdStopOnce_Click();
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, CounterLimit,
                         ::testing::Values(CounterCase{65535, 65536}, CounterCase{65536, 1},
                                           CounterCase{70000, 1}));

// The multi-device loop is started first, while the counters still hold 7 and 5; after the timed
// loop's start there would be nothing left to see. The clock does not advance, so no tick changes
// them.
TEST_F(Polling, TimedLoopStartZeroesTheCountersButTheMultiDeviceLoopDoesNot) {
    status.setRequests(7);
    status.setReplies(5);
    polling.cmdLoop_Click();
    EXPECT_EQ(status.requests(), 7);
    EXPECT_EQ(status.replies(), 5);
    polling.cmdOneM_Click();
    EXPECT_EQ(status.requests(), 0);
    EXPECT_EQ(status.replies(), 0);
}

TEST_F(Polling, SingleReadForcesTwentyRegisters) {
    boxes.count = "5";
    polling.comDoOnce_Click();
    EXPECT_EQ(boxes.count, QStringLiteral("20"));
    // 02 03 00 00 00 14 45 F6: station 2, read 20 registers from 0
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("02030000001445F6")}));
    // One write per register, which shows that the forced 20 also governs the decoding and not
    // just the request.
    EXPECT_EQ(boxes.writes, 20);
    EXPECT_EQ(boxes.values[19], QStringLiteral("02.19"));
}

TEST_F(Polling, TimedLoopKeepsTheDataLengthBox) {
    boxes.count = "5";
    // A marker in the first box past the five requested: it survives only if the decoder stops at
    // register 4.
    boxes.values[5] = "untouched";
    polling.cmdOneM_Click();
    clock.advance(1600);
    // 02 03 00 00 00 05 85 FA: station 2, read 5 registers from 0
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("02030000000585FA")}));
    EXPECT_EQ(boxes.values[4], QStringLiteral("02.04"));
    EXPECT_EQ(boxes.values[5], QStringLiteral("untouched"));
}

struct LengthCase {
    const char* duringRead;
    int writes;
};

class DecodeLength : public Polling, public ::testing::WithParamInterface<LengthCase> {};

// The click blocks until its read ends, so the edit at 100 ms lands between sending and decoding.
// A valid number limits how many values are shown, but never beyond the 20 that came: 5 gives 5
// writes, 40 gives 20.
TEST_P(DecodeLength, FollowsTheDataLengthBoxAtDecodeTime) {
    // The user edits the box while the read of 20 registers waits for its reply.
    clock.at(100, [this] { boxes.count = GetParam().duringRead; });
    polling.comDoOnce_Click();
    EXPECT_EQ(boxes.writes, GetParam().writes);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecodeLength,
                         ::testing::Values(LengthCase{"5", 5}, LengthCase{"0", 0},
                                           LengthCase{"40", 20},
                                           // no number now: the count that was sent
                                           LengthCase{"abc", 20}, LengthCase{"300", 20}));

TEST_F(Polling, StopWithNothingRunningZeroesBothCounters) {
    status.setRequests(7);
    status.setReplies(5);
    polling.cmdStopOnce_Click();
    EXPECT_EQ(status.requests(), 0);
    EXPECT_EQ(status.replies(), 0);
    EXPECT_FALSE(polling.Timer2().isActive());
    EXPECT_FALSE(polling.Timer5().isActive());
}

// Both timers fall due at 1000, but only one mode gets the port and the other waits for its turn.
// Stop drops that waiting turn as well as the timers, so there is still one frame 5 s later.
TEST_F(Polling, StopActsInsideARunningReadWhichStillFinishes) {
    polling.cmdOneM_Click();
    polling.cmdLoop_Click();
    // The first tick's read runs from 1000 to 1500; Stop is clicked in its wait.
    clock.at(1200, [this] { polling.cmdStopOnce_Click(); });
    clock.advance(1200);
    EXPECT_FALSE(polling.Timer2().isActive());
    EXPECT_FALSE(polling.Timer5().isActive());
    EXPECT_EQ(status.requests(), 1) << "zeroed at the click, then the read counted itself";
    clock.advance(5000);
    EXPECT_EQ(port.sent().size(), 1u);
}

TEST_F(Polling, BothModesShareThePortOneReadAtATime) {
    boxes.station = "9";
    boxes.interval = "200";  // shorter than a read (500 ms)
    polling.cmdOneM_Click();
    polling.cmdLoop_Click();
    // 3100 falls inside the sixth read, which runs from 2705 to 3205, so exactly six frames are
    // sent.
    clock.advance(3100);
    EXPECT_EQ(port.interleavings(), 0);
    // Ticks that fell due during a read were skipped, but the mode kept one turn: when the
    // port frees, the other mode reads next (1 ms on), and the two take turns.
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{200, 701, 1202, 1703, 2204, 2705}));
    // The multi-device address moves only on turns that are taken. Its skipped ticks cost no
    // station, hence 2, 3, 4 without gaps.
    EXPECT_EQ(polledStations(), (std::vector<int>{9, 2, 9, 3, 9, 4}));
    EXPECT_TRUE(polling.Timer2().isActive());
    EXPECT_TRUE(polling.Timer5().isActive());
}

// The box changes after station 2's frame has left, so the running read keeps its station and only
// the clicked one uses 5.
TEST_F(Polling, SingleReadClickedDuringATickRunsAfterIt) {
    polling.cmdOneM_Click();
    // The tick at 1000 took station 2; the click in its wait reads station 5.
    clock.at(1050, [this] { boxes.station = "5"; });
    clock.at(1100, [this] { polling.comDoOnce_Click(); });
    clock.advance(2050);
    EXPECT_EQ(port.interleavings(), 0);
    // The click's read follows at once; the tick due at 2000 fell into it and was skipped.
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{1000, 1500}));
    EXPECT_EQ(polledStations(), (std::vector<int>{2, 5}));
}

// Ticks at 1000, 2000 and 3000 move the address from 1 to 4 without sending. The first also clears
// 65536, and with no read to count, the counter stays at 0. Once the flag is set, the next tick
// wraps to station 1.
TEST_F(Polling, TicksSendNothingWhilePortIsOpenIsClear) {
    portIsOpen = false;
    status.setRequests(65536);
    polling.cmdLoop_Click();
    clock.advance(3500);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(polling.Timer5().isActive()) << "the timer keeps ticking";
    EXPECT_EQ(status.requests(), 0) << "the counter reset does not depend on the flag";
    EXPECT_EQ(polling.currentAddress(), 4) << "the address moves on all the same";
    portIsOpen = true;
    clock.advance(1000);
    EXPECT_EQ(polledStations(), (std::vector<int>{1}));
}

TEST_F(Polling, SingleReadDoesNotConsultPortIsOpen) {
    portIsOpen = false;
    polling.comDoOnce_Click();
    EXPECT_EQ(port.sent().size(), 1u);
}

TEST_F(Polling, LoopDoesNotReadTheStationBox) {
    boxes.station = "abc";
    polling.cmdLoop_Click();
    clock.advance(1600);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(polledStations(), (std::vector<int>{2}));
}

enum class Button { DoOnce, OneM, Loop };

void Click(PollingController& polling, Button button) {
    switch (button) {
        case Button::DoOnce:
            return polling.comDoOnce_Click();
        case Button::OneM:
            return polling.cmdOneM_Click();
        case Button::Loop:
            return polling.cmdLoop_Click();
    }
}

// The one warning a bad box gives: which box, under the input-problem title.
void ExpectBoxWarning(const std::vector<Message>& shown, const char* caption) {
    // ASSERT leaves only this helper, not the test that called it, so callers check the size again
    // before they index the list.
    ASSERT_EQ(shown.size(), 1u);
    const Message& message = shown[0];
    EXPECT_EQ(message.icon, Message::Icon::Warning);
    EXPECT_EQ(message.title, InputProblemTitle());
    EXPECT_TRUE(message.text.contains(QString::fromUtf8(caption))) << message.text.toStdString();
}

// The box is a pointer to member, so one test body can spoil whichever box the row names.
struct BadBoxCase {
    Button button;
    QString AcquisitionBoxesForTests::*box;
    const char* text;
    const char* caption;
};

class BadInputAtStart : public Polling, public ::testing::WithParamInterface<BadBoxCase> {};

TEST_P(BadInputAtStart, SendsAndStartsNothingAndNamesTheBox) {
    const BadBoxCase& bad = GetParam();
    boxes.*bad.box = bad.text;
    status.setRequests(7);
    Click(polling, bad.button);
    // Long enough for several ticks, so a timer started in spite of the refusal would show up as a
    // sent frame.
    clock.advance(5000);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_FALSE(polling.Timer2().isActive());
    EXPECT_FALSE(polling.Timer5().isActive());
    EXPECT_EQ(status.requests(), 7) << "a refused start resets no counter";
    ExpectBoxWarning(messages.shown, bad.caption);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(bad.text)))
        << messages.shown[0].text.toStdString();
}

using B = AcquisitionBoxesForTests;
// Many rows sit just outside the accepted range: interval 0 and 65536, station 256, start 0 and
// 257. Others are not numbers at all, such as 2O with a letter O.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BadInputAtStart,
    ::testing::Values(BadBoxCase{Button::DoOnce, &B::station, "abc", "设备地址"},
                      BadBoxCase{Button::DoOnce, &B::start, "257", "起始地址"},
                      BadBoxCase{Button::DoOnce, &B::function, "-1", "功能号"},
                      BadBoxCase{Button::OneM, &B::interval, "0", "定时(ms)"},
                      BadBoxCase{Button::OneM, &B::interval, "65536", "定时(ms)"},
                      BadBoxCase{Button::OneM, &B::interval, "1s", "定时(ms)"},
                      BadBoxCase{Button::OneM, &B::station, "256", "设备地址"},
                      BadBoxCase{Button::OneM, &B::start, "0", "起始地址"},
                      BadBoxCase{Button::OneM, &B::count, "2O", "数据长度"},
                      BadBoxCase{Button::Loop, &B::interval, "0", "定时(ms)"},
                      BadBoxCase{Button::Loop, &B::first, "256", "超始设备地址"},
                      BadBoxCase{Button::Loop, &B::last, "-1", "终止设备地址"},
                      BadBoxCase{Button::Loop, &B::function, "x", "功能号"},
                      BadBoxCase{Button::Loop, &B::count, "999", "数据长度"}));

TEST_F(Polling, RefusalNamesEveryBadBoxInOneMessage) {
    boxes.interval = "0";
    boxes.function = "f";
    polling.cmdOneM_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("定时(ms)")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("功能号")));
}

struct TickCase {
    Button mode;
    QString AcquisitionBoxesForTests::*box;
    const char* text;
    const char* caption;
};

class BadInputAtTick : public Polling, public ::testing::WithParamInterface<TickCase> {};

// The tick at 1000 reads normally and ends at 1500; then the box is spoiled and the tick at 2000
// stops the mode. The remaining seconds show that the message is not repeated.
TEST_P(BadInputAtTick, StopsItsModeAndTellsOnce) {
    const TickCase& bad = GetParam();
    const bool loop = bad.mode == Button::Loop;
    Click(polling, bad.mode);
    clock.advance(1600);  // one good tick
    boxes.*bad.box = bad.text;
    clock.advance(5000);
    EXPECT_EQ(port.sent().size(), 1u);
    EXPECT_FALSE((loop ? polling.Timer5() : polling.Timer2()).isActive());
    ExpectBoxWarning(messages.shown, bad.caption);
    ASSERT_EQ(messages.shown.size(), 1u);
    const Message& message = messages.shown[0];
    EXPECT_TRUE(message.text.contains(loop ? QStringLiteral("“多设备循检”已停止")
                                           : QStringLiteral("“循环”已停止")))
        << message.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boxes, BadInputAtTick,
                         ::testing::Values(TickCase{Button::OneM, &B::function, "abc", "功能号"},
                                           TickCase{Button::OneM, &B::station, "", "设备地址"},
                                           TickCase{Button::OneM, &B::count, "300", "数据长度"},
                                           TickCase{Button::Loop, &B::last, "x", "终止设备地址"},
                                           TickCase{Button::Loop, &B::first, "1000",
                                                    "超始设备地址"},
                                           TickCase{Button::Loop, &B::start, "0", "起始地址"}));

// All boxes are valid at both clicks, so both modes start. The multi-device loop stops at its
// first turn without sending, and the timed loop reads station 2 at 1000, 2000 and 3000.
TEST_F(Polling, BadBoxOfOneModeLeavesTheOtherRunning) {
    polling.cmdOneM_Click();
    polling.cmdLoop_Click();
    boxes.last = "x";  // only the multi-device loop reads it
    clock.advance(3200);
    EXPECT_TRUE(polling.Timer2().isActive());
    EXPECT_FALSE(polling.Timer5().isActive());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(polledStations(), (std::vector<int>{2, 2, 2}));
}

}  // namespace
