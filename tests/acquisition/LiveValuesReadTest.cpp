#include "FakeSerialPort.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "LiveValuesRead.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using Outcome = LiveValuesResult::Outcome;

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// 15 03 06 09C4 FFFF 9C41 + CRC: station 21's three registers 2500, no sensor, 40001.
QByteArray ThreeRegisters() {
    return WithCrc(Hex("15030609C4FFFF9C41"));
}

struct ReplyCase {
    const char* name;
    bool open;
    QByteArray reply;  // empty: the recorder stays silent
    Outcome outcome;
    QString why;
    int exceptionCode;
};

class EachOutcome : public ::testing::TestWithParam<ReplyCase> {
protected:
    VirtualClock clock;
    FakeSerialPort port{clock};
    LinkStatus status;
    TransactionEngine engine{port, clock, status};
    LiveValuesHub hub;
    const QDateTime taken{QDate(2026, 12, 31), QTime(8, 0, 0)};
    LiveValuesRead live{engine, hub, [this] { return taken.addMSecs(clock.nowMs()); }};
};

TEST_P(EachOutcome, ReadsThePointsAskedOrSaysWhyNotAndPublishesOnceEitherWay) {
    if (GetParam().open) port.forceOpen();
    if (!GetParam().reply.isEmpty()) port.replyWith(GetParam().reply);
    std::vector<LiveValues> heard;
    hub.subscribe([&](const LiveValues& values) { heard.push_back(values); });

    LiveValuesResult result;
    // 15 03 00 00 00 03: station 21, three registers from 0
    engine.submit([&] { result = live.read({21, 3, 0, 3}); });

    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_EQ(result.ok(), GetParam().outcome == Outcome::Read);
    EXPECT_EQ(result.why, GetParam().why);
    EXPECT_EQ(result.exceptionCode, GetParam().exceptionCode);
    EXPECT_EQ(result.reply, GetParam().open ? GetParam().reply : QByteArray());
    ASSERT_EQ(heard.size(), 1u);
    const LiveValues& values = heard[0];
    EXPECT_EQ(values.station, 21);
    EXPECT_EQ(values.asked, 3);
    // Taken when the reply was in: the indicator cycle's 200 + 300 ms, or at once unsent.
    EXPECT_EQ(values.time, taken.addMSecs(GetParam().open ? 500 : 0));
    EXPECT_EQ(values.came, result.values.came);
    if (GetParam().outcome == Outcome::Read) {
        EXPECT_TRUE(values.allCame());
        EXPECT_EQ(values.hundredths[0], 2500);
        EXPECT_EQ(values.hundredths[1], 0);
        EXPECT_EQ(values.hundredths[2], -25535);
    } else {
        EXPECT_TRUE(values.came.none());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, EachOutcome,
    ::testing::Values(
        ReplyCase{"Whole", true, ThreeRegisters(), Outcome::Read, {}, 0},
        ReplyCase{"PortClosed", false, ThreeRegisters(), Outcome::LineLost, {}, 0},
        ReplyCase{"Silent", true, {}, Outcome::NoReply, {}, 0},
        // 15 83 02 + CRC: station 21 refuses function 3 with exception 2
        ReplyCase{"Exception", true, WithCrc(Hex("158302")), Outcome::Exception, {}, 2},
        ReplyCase{"Short", true, ThreeRegisters().left(7), Outcome::NotItsReply,
                  QStringLiteral("应答不完整"), 0},
        ReplyCase{"BadCrc", true, ThreeRegisters().left(9) + Hex("0000"), Outcome::NotItsReply,
                  QStringLiteral("CRC 错误"), 0},
        // 15 03 04 09C4 FFFF + CRC: two registers where three were asked
        ReplyCase{"OtherCount", true, WithCrc(Hex("15030409C4FFFF")), Outcome::NotItsReply,
                  QStringLiteral("字节数与请求的寄存器数不符"), 0}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The window takes fewer points than were asked when the data-length box says so once the
// reply is in, and more are asked than came when the box says more than were sent.
TEST(TakeLiveValues, TakesTheFirstPointsAskedThatTheRequestAskedToo) {
    const QDateTime time(QDate(2026, 12, 31), QTime(8, 0, 0));
    const LiveValuesResult fewer = TakeLiveValues({21, 3, 0, 3}, 2, ThreeRegisters(), time);
    EXPECT_EQ(fewer.values.asked, 2);
    EXPECT_TRUE(fewer.values.allCame());
    EXPECT_FALSE(fewer.values.has(2));
    EXPECT_EQ(fewer.values.hundredths[2], 0);

    const LiveValuesResult more = TakeLiveValues({21, 3, 0, 3}, 40, ThreeRegisters(), time);
    EXPECT_EQ(more.outcome, Outcome::Read);
    EXPECT_EQ(more.values.asked, 20);
    EXPECT_EQ(more.values.came.count(), 3u);
    EXPECT_FALSE(more.values.allCame());

    const LiveValuesResult none = TakeLiveValues({21, 3, 0, 3}, -1, ThreeRegisters(), time);
    EXPECT_EQ(none.values.asked, 0);
    EXPECT_FALSE(none.values.allCame());
    EXPECT_EQ(none.values.time, time);
}

}  // namespace
