/*
 * Checks what a listener on the polling controller is told about each read, with the serial port,
 * the clock and the boxes replaced by fakes. A test sets the boxes, presses one of the
 * controller's buttons and advances the virtual clock, which lets the read run and the listeners
 * be called. The fixture's own listener collects the reads in heard, and the tests compare these
 * with what was asked and what the boxes were given. Later tests add and remove listeners, also
 * from inside a call.
 */
#include "AcquisitionBoxesForTests.h"
#include "DecodedRead.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "PollingController.h"
#include "RecordingMessages.h"
#include "StationReplies.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Station 9 is silent; the others answer as StationReply does, with at most `registers`.
struct Responder {
    // The default of 255 leaves a request for 20 registers whole; a test lowers it to get a reply
    // that is too short for the request.
    int registers = 255;
    std::vector<FakeSerialPort::Arrival> operator()(const QByteArray& frame) const {
        if (std::uint8_t(frame[0]) == 9) return {};
        return StationReply(frame, registers);
    }
};

class Listener : public ::testing::Test {
protected:
    // The order of these members matters: each is built from ones above it and destroyed before
    // them.
    VirtualClock clock;
    FakeSerialPort port{clock};
    LinkStatus status;
    TransactionEngine engine{port, clock, status};
    AcquisitionBoxesForTests boxes;
    RecordingMessages messages;
    PollingController polling{
        engine, boxes, [] { return true; }, messages, clock.makeTicker(), clock.makeTicker()};
    std::vector<DecodedRead> heard;
    int heardId = 0;

    void SetUp() override {
        port.forceOpen();
        port.setResponder(Responder{});
        // This listener is added ahead of those a test adds, and its number is kept so that a test
        // can take it off.
        heardId = polling.addDecodedReadListener(
            [this](const DecodedRead& read) { heard.push_back(read); });
    }
};

TEST_F(Listener, HearsEachStationPolledWithTheTextsTheBoxesGot) {
    boxes.first = "1";
    boxes.last = "3";
    polling.cmdLoop_Click();
    // The round runs from 1 to 3 and is first heard at 2, so the third read shows the wrap from
    // the last station back to the first.
    for (int station : {2, 3, 1}) {
        clock.advance(1000);
        ASSERT_FALSE(heard.empty());
        const DecodedRead& read = heard.back();
        EXPECT_EQ(read.station, station);
        EXPECT_EQ(read.asked, 20);
        ASSERT_EQ(read.values.size(), 20u);
        for (const DecodedValue& value : read.values) {
            EXPECT_EQ(value.text, boxes.values[size_t(value.index)]) << value.index;
        }
    }
    // The loop looks at the newest read alone; the total shows that no station was reported twice.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Listener, HearsASilentReadAsAllAskedNoneCome) {
    boxes.station = "9";
    polling.comDoOnce_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].station, 9);
    EXPECT_EQ(heard[0].asked, 20);
    EXPECT_TRUE(heard[0].values.empty());
    // With no reply the boxes keep the texts they had.
    EXPECT_EQ(boxes.writes, 0);
}

TEST_F(Listener, HearsAReplyOfAnotherCountAsNoValues) {
    port.setResponder(Responder{3});
    polling.comDoOnce_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].asked, 20);
    // 02 03 06 00C8 00C9 00CA + CRC: three registers where 20 were asked, so not this read's.
    EXPECT_TRUE(heard[0].values.empty());
}

TEST_F(Listener, HearsTheDataLengthAsked) {
    boxes.count = "5";
    polling.cmdOneM_Click();
    clock.advance(1000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].asked, 5);
    EXPECT_EQ(heard[0].values.size(), 5u);
}

TEST_F(Listener, ClearedItHearsNothing) {
    polling.removeDecodedReadListener(heardId);
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_TRUE(heard.empty());
    // The boxes do not depend on the listeners: all 20 values are still written after the removal.
    EXPECT_EQ(boxes.writes, 20);
}

// The history and the chart both listen; the chart comes and goes, the history stays.
TEST_F(Listener, EveryListenerHearsEachReadInTheOrderAddedAndOneMayLeaveWhileHearing) {
    std::vector<std::string> order;
    // Declared ahead of the first listener, which captures it by reference and reads it during the
    // poll, when the second listener's number has been filled in.
    int second = 0;
    const int first = polling.addDecodedReadListener([&](const DecodedRead&) {
        order.push_back("first");
        polling.removeDecodedReadListener(second);  // the chart closes during a read
    });
    second = polling.addDecodedReadListener([&](const DecodedRead&) { order.push_back("second"); });
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_EQ(heard.size(), 1u);
    // The removal counts within the same round: the second listener, due next, is not called.
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));

    // The repeated removal must change nothing, and the number given next must differ from the
    // second listener's old one.
    polling.removeDecodedReadListener(first);
    polling.removeDecodedReadListener(first);
    const int third =
        polling.addDecodedReadListener([&](const DecodedRead&) { order.push_back("third"); });
    EXPECT_NE(third, second);
    polling.comDoOnce_Click();
    clock.advance(1000);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

}  // namespace
