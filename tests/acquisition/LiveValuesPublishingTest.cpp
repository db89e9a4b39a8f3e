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

// The computer's time when the virtual clock reads 0.
constexpr qint64 kEpochMs = 1'800'000'000'000;

// Station 9 is silent; the others answer as StationReply does, with at most `registers`.
struct Responder {
    int registers = 255;
    std::vector<FakeSerialPort::Arrival> operator()(const QByteArray& frame) const {
        if (std::uint8_t(frame[0]) == 9) return {};
        return StationReply(frame, registers);
    }
};

class Subscriber : public ::testing::Test, public EngineOnAFakePort {
protected:
    AcquisitionBoxesForTests boxes;
    RecordingMessages messages;
    LiveValuesHub hub;
    PollingController polling{
        engine,
        status,
        boxes,
        hub,
        [] { return true; },
        messages,
        clock.makeTicker(),
        clock.makeTicker(),
        [this] { return QDateTime::fromMSecsSinceEpoch(kEpochMs + clock.nowMs()); }};
    std::vector<LiveValues> heard;
    int heardId = 0;

    void SetUp() override {
        port.forceOpen();
        port.setResponder(Responder{});
        heardId = hub.subscribe([this](const LiveValues& values) { heard.push_back(values); });
    }
};

TEST_F(Subscriber, HearsEachStationPolledWithTheNumbersTheBoxesShow) {
    boxes.first = "1";
    boxes.last = "3";
    polling.cmdLoop_Click();
    for (int station : {2, 3, 1}) {
        clock.advance(1000);
        ASSERT_FALSE(heard.empty());
        const LiveValues& read = heard.back();
        EXPECT_EQ(read.station, station);
        EXPECT_EQ(read.asked, 20);
        EXPECT_TRUE(read.allCame());
        for (int k = 0; k < 20; ++k) {
            // StationReply: register k of station s holds s * 100 + k.
            EXPECT_EQ(read.hundredths[size_t(k)], station * 100 + k) << k;
            EXPECT_EQ(FormatValue(read.hundredths[size_t(k)]), boxes.values[size_t(k)]) << k;
        }
    }
    EXPECT_EQ(heard.size(), 3u);
}

// The value rule on the way to the hub: no sensor is 0 (and said to be none), above 40000
// negative.
TEST_F(Subscriber, HearsTheRegistersAsSignedHundredths) {
    // 02 03 06 09C4 FFFF 9C41 + CRC: 2500, no sensor, 40001
    port.replyWith(WithCrc(QByteArray::fromHex("02030609C4FFFF9C41")));
    boxes.count = "3";
    polling.cmdOneM_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].hundredths[0], 2500);
    EXPECT_EQ(heard[0].hundredths[1], 0);
    EXPECT_EQ(heard[0].hundredths[2], -25535);
    EXPECT_EQ(heard[0].noSensor.to_ulong(), 0b010u);
    EXPECT_EQ(boxes.values[2], QStringLiteral("-255.35"));
}

// A whole reply, the start of one, none at all: one publication each, stamped with the time
// the reply was taken (the tick at 1000 ms and the read's 500 ms of waits).
struct ReplyCase {
    const char* name;
    std::function<void(FakeSerialPort&)> answer;
    bool came;
};

class EachReply : public Subscriber, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(EachReply, IsPublishedOnceWithTheTimeItWasTakenAndWhatCame) {
    GetParam().answer(port);
    polling.cmdOneM_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(port.sent().size(), 1u);
    const LiveValues& read = heard[0];
    EXPECT_EQ(read.station, 2);
    EXPECT_EQ(read.asked, 20);
    EXPECT_EQ(read.time, QDateTime::fromMSecsSinceEpoch(kEpochMs + 1500));
    EXPECT_EQ(read.came.count(), GetParam().came ? 20u : 0u);
    EXPECT_EQ(boxes.writes, GetParam().came ? 20 : 0);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(read.hundredths[size_t(k)], GetParam().came ? 200 + k : 0) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, EachReply,
    ::testing::Values(ReplyCase{"Whole", [](FakeSerialPort&) {}, true},
                      // 02 03 28 and the first ten of the 20 registers: the rest never comes.
                      ReplyCase{"Short",
                                [](FakeSerialPort& port) {
                                    port.setResponder([](const QByteArray& frame) {
                                        std::vector<FakeSerialPort::Arrival> reply =
                                            StationReply(frame);
                                        reply[0].bytes.truncate(3 + 20);
                                        return reply;
                                    });
                                },
                                false},
                      ReplyCase{"Missing", [](FakeSerialPort& port) { port.silent(); }, false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(Subscriber, HearsASilentReadAsAllAskedNoneCome) {
    boxes.station = "9";
    polling.comDoOnce_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].station, 9);
    EXPECT_EQ(heard[0].asked, 20);
    EXPECT_TRUE(heard[0].came.none());
    EXPECT_EQ(boxes.writes, 0);
}

TEST_F(Subscriber, HearsAReplyOfAnotherCountAsNoValues) {
    port.setResponder(Responder{3});
    polling.comDoOnce_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].asked, 20);
    // 02 03 06 00C8 00C9 00CA + CRC: three registers where 20 were asked, so not this read's.
    EXPECT_TRUE(heard[0].came.none());
}

TEST_F(Subscriber, HearsTheDataLengthAsked) {
    boxes.count = "5";
    polling.cmdOneM_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].asked, 5);
    EXPECT_EQ(heard[0].came.count(), 5u);
    EXPECT_FALSE(heard[0].has(5));
}

TEST_F(Subscriber, GoneItHearsNothingAndTheBoxesStillShowTheRead) {
    hub.unsubscribe(heardId);
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(boxes.writes, 20);
}

// The history and the chart both subscribe; the chart comes and goes, the history stays.
TEST_F(Subscriber, EverySubscriberHearsEachReadInTheOrderAddedAndOneMayLeaveWhileHearing) {
    std::vector<std::string> order;
    int second = 0;
    const int first = hub.subscribe([&](const LiveValues&) {
        order.push_back("first");
        hub.unsubscribe(second);  // the chart closes during a read
    });
    second = hub.subscribe([&](const LiveValues&) { order.push_back("second"); });
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));

    hub.unsubscribe(first);
    hub.unsubscribe(first);
    const int third = hub.subscribe([&](const LiveValues&) { order.push_back("third"); });
    EXPECT_NE(third, second);
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

// The boxes are the hub's first subscriber: a later one finds the read in them already.
TEST_F(Subscriber, HearsEachReadOnceItIsInTheBoxes) {
    std::vector<QString> shown;
    hub.subscribe([&](const LiveValues&) { shown.push_back(boxes.values[19]); });
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("02.19")}));
}

}  // namespace
