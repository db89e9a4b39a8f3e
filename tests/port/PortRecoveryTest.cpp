/*
 * Checks, on a virtual clock, what the port settings do when the device behind an open COM3
 * disappears: the line is closed, a notice tells of it, and the port opens again once the device
 * is back. The fixture opens the port and takes the device away before the body of each test. The
 * tests then bring it back, advance the clock and look at the fake port's log, the notice and the
 * link status.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "PortRecovery.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using Kind = FakeSerialPort::Event::Kind;

// 15 03 00 00 00 14: station 21, read the 20 live values
const ReadHoldingRegisters kRealTimeRead(21, 0, 20);

/// COM3 open on a device that then goes away.
class LostDevice : public ::testing::Test, public EngineOnAFakePort {
protected:
    void SetUp() override {
        values.PortNumber = 3;
        values.BaudRate = 19200;
        settings.setUp();
        settings.portChosen(2);
        // The port must be open here, or vanish() would have no line to take away and the tests
        // would prove nothing.
        ASSERT_TRUE(port.isOpen());
        port.vanish();
    }

    // Counts Open events over the whole log, which the fixture does not clear after its own
    // opening. Tests therefore compare two counts and do not expect zero.
    int opens() const {
        int n = 0;
        for (const auto& event : port.events())
            n += event.kind == Kind::Open;
        return n;
    }

    RequestOutcome realTimeRead() {
        return engine.transact(kRealTimeRead, TransactionSpec::indicator(200, 300));
    }

    TempProgramFolder folder;
    ProgramValues values;
    RecordingMessages messages;
    PortSettings settings{engine, status, values, messages, folder.path()};
    const PortRecovery& recovery = settings.recovery();
};

TEST_F(LostDevice, ClosesTheLineSaysSoInRedAndTheNextReadShowsNotConnected) {
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(settings.PortIsOpen()) << "the user still wants the port";
    EXPECT_TRUE(recovery.noticeIsProblem());
    EXPECT_TRUE(recovery.notice().contains(QStringLiteral("已断开")))
        << recovery.notice().toStdString();
    // Connected is put in front first, so that NotConnected afterwards can come only from the
    // refused read.
    status.bringToFront(LinkStatus::Image::Connected);
    EXPECT_FALSE(realTimeRead().sent);
    EXPECT_EQ(status.front(), LinkStatus::Image::NotConnected);
    EXPECT_TRUE(messages.shown.empty()) << "no modal box for a lost device";
}

TEST_F(LostDevice, IsNotOpenedWhileAwayAndReopensWithinASecondOfComingBack) {
    const int before = opens();
    clock.advance(5000);
    EXPECT_EQ(opens(), before) << "an absent device is not tried";
    port.comeBack();
    clock.advance(PortRecovery::kLookEveryMs);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portNumber(), 3);
    EXPECT_FALSE(recovery.noticeIsProblem());
    EXPECT_TRUE(recovery.notice().contains(QStringLiteral("自动重新打开")))
        << recovery.notice().toStdString();
    // Five bytes, the size expected below: 15 03, a data length of 2, then 00 0A. Receiving them
    // shows that the reopened line carries data again.
    port.replyWith(QByteArray::fromHex("150302000A"));
    EXPECT_EQ(realTimeRead().reply.size(), 5);
}

TEST_F(LostDevice, ReopensOnlyBetweenTransactions) {
    port.comeBack();
    // A transaction started at 900 finds the port closed and ends at once; one that waits
    // would be the wait the reopening must not land in: the command's own pause stands in.
    bool openDuringPause = false;
    // The pause lasts from 900 to 1300 ms, and the port is sampled at its end while the command
    // still holds the engine. The 2500 ms below leave time for a later look to open the port.
    clock.at(900, [&] {
        engine.submit([&] {
            engine.pause(400);
            openDuringPause = port.isOpen();
        });
    });
    clock.advance(2500);
    EXPECT_FALSE(openDuringPause);
    EXPECT_TRUE(port.isOpen());
}

struct UserAction {
    const char* name;
    std::function<void(PortSettings&)> act;
};

class UserActsDuringTheLoss : public LostDevice,
                              public ::testing::WithParamInterface<UserAction> {};

// The user acts while the device is still away, and it comes back afterwards. Both closing and
// choosing another port must end the recovery and empty its notice.
TEST_P(UserActsDuringTheLoss, TheLossNoLongerCountsAndNothingIsReopenedBehindTheirBack) {
    GetParam().act(settings);
    port.comeBack();
    // Counted after the action, because choosing COM5 opens a port by itself and that opening is
    // not a recovery.
    const int before = opens();
    clock.advance(3000);
    EXPECT_EQ(opens(), before);
    EXPECT_FALSE(recovery.noticeIsProblem());
    EXPECT_TRUE(recovery.notice().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, UserActsDuringTheLoss,
    ::testing::Values(UserAction{"Close", [](PortSettings& s) { s.closeClicked(); }},
                      UserAction{"ChooseCom5", [](PortSettings& s) { s.portChosen(4); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
