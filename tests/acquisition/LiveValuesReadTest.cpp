#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "LiveValuesRead.h"
#include "OutcomeOf.h"
#include "ReplyTexts.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using Kind = CheckedReply::Kind;

// 15 03 06 09C4 FFFF 9C41 + CRC: station 21's three registers 2500, no sensor, 40001.
QByteArray ThreeRegisters() {
    return WithCrc(Hex("15030609C4FFFF9C41"));
}

struct ReplyCase {
    const char* name;
    bool open;
    QByteArray reply;  // empty: the recorder stays silent
    Kind kind;
    QString why;  // empty: the read is ok
};

class EachOutcome : public ::testing::TestWithParam<ReplyCase>, public EngineOnAFakePort {
protected:
    LiveValuesHub hub;
    const QDateTime taken{QDate(2026, 12, 31), QTime(8, 0, 0)};
    LiveValuesRead live{engine, hub, kRecorder20, [this] { return taken.addMSecs(clock.nowMs()); }};
};

TEST_P(EachOutcome, ReadsThePointsAskedOrSaysWhyNotAndPublishesOnceEitherWay) {
    if (GetParam().open) port.forceOpen();
    if (!GetParam().reply.isEmpty()) port.replyWith(GetParam().reply);
    std::vector<LiveValues> heard;
    hub.subscribe([&](const LiveValues& values) { heard.push_back(values); });

    LiveValuesResult result;
    // 15 03 00 00 00 03: station 21, three registers from 0
    engine.submit([&] { result = live.read({21, 3, 0, 3}); });

    const bool read = GetParam().why.isEmpty();
    EXPECT_EQ(result.ok(), read);
    EXPECT_EQ(result.request.sent, GetParam().open);
    EXPECT_EQ(result.request.checked.kind, GetParam().kind);
    EXPECT_EQ(ReasonText(result.request), GetParam().why);
    EXPECT_EQ(result.request.reply, GetParam().open ? GetParam().reply : QByteArray());
    ASSERT_EQ(heard.size(), 1u);
    const LiveValues& values = heard[0];
    EXPECT_EQ(values.station, 21);
    EXPECT_EQ(values.asked, 3);
    // Taken when the reply was in: the indicator cycle's 200 + 300 ms, or at once unsent.
    EXPECT_EQ(values.time, taken.addMSecs(GetParam().open ? 500 : 0));
    EXPECT_EQ(values.came, result.values.came);
    if (read) {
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
    ::testing::Values(ReplyCase{"Whole", true, ThreeRegisters(), Kind::Registers, {}},
                      ReplyCase{"PortClosed", false, ThreeRegisters(), Kind::NoReply,
                                QStringLiteral("端口未打开")},
                      ReplyCase{"Silent", true, {}, Kind::NoReply, QStringLiteral("没有应答")},
                      // 15 83 02 + CRC: station 21 refuses function 3 with exception 2
                      ReplyCase{"Exception", true, WithCrc(Hex("158302")), Kind::Exception,
                                QStringLiteral("异常应答（代码 2）")},
                      ReplyCase{"Short", true, ThreeRegisters().left(7), Kind::Short,
                                QStringLiteral("应答不完整")},
                      ReplyCase{"BadCrc", true, ThreeRegisters().left(9) + Hex("0000"),
                                Kind::CrcWrong, QStringLiteral("CRC 错误")},
                      // 15 03 04 09C4 FFFF + CRC: two registers where three were asked
                      ReplyCase{"OtherCount", true, WithCrc(Hex("15030409C4FFFF")),
                                Kind::WrongCount, QStringLiteral("字节数与请求的寄存器数不符")}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// A gateway hands over the reply without a CRC: one register is five bytes, and it comes.
TEST(LiveValuesRead, TakesOneRegisterFromAGatewaysFiveByteReply) {
    EngineOnAFakePort link;
    link.port.forceOpen();
    link.port.setFrameCheck(FrameCheck::Line);
    // 15 03 02 09 C4: station 21, one register holding 2500
    link.port.replyWith(Hex("15030209C4"));
    LiveValuesHub hub;
    LiveValuesRead live{link.engine, hub, kRecorder20};
    LiveValuesResult result;
    link.engine.submit([&] { result = live.read({21, 3, 0, 1}); });
    EXPECT_TRUE(result.ok());
    ASSERT_TRUE(result.values.has(0));
    EXPECT_EQ(result.values.hundredths[0], 2500);
}

// The window takes fewer points than were asked when the data-length box says so once the
// reply is in, and more are asked than came when the box says more than were sent.
TEST(TakeLiveValues, TakesTheFirstPointsAskedThatTheRequestAskedToo) {
    const QDateTime time(QDate(2026, 12, 31), QTime(8, 0, 0));
    const RealTimeRequest asked{21, 3, 0, 3};
    const RequestOutcome whole = OutcomeOf(asked.read(), ThreeRegisters());
    const LiveValuesResult fewer = TakeLiveValues(asked, 2, whole, time, kRecorder20);
    EXPECT_EQ(fewer.values.asked, 2);
    EXPECT_TRUE(fewer.values.allCame());
    EXPECT_FALSE(fewer.values.has(2));
    EXPECT_EQ(fewer.values.hundredths[2], 0);

    const LiveValuesResult more = TakeLiveValues(asked, 40, whole, time, kRecorder20);
    EXPECT_TRUE(more.ok());
    EXPECT_EQ(more.values.asked, 20);
    EXPECT_EQ(more.values.came.count(), 3u);
    EXPECT_FALSE(more.values.allCame());

    const LiveValuesResult none = TakeLiveValues(asked, -1, whole, time, kRecorder20);
    EXPECT_EQ(none.values.asked, 0);
    EXPECT_FALSE(none.values.allCame());
    EXPECT_EQ(none.values.time, time);
}

// The function box may hold 6: the "read" then writes a register, and its echo is no values.
TEST(TakeLiveValues, AWritesEchoBringsNoValue) {
    // 15 06 00 00 00 03 + CRC: register 0 := 3, echoed whole
    const RealTimeRequest write{21, 6, 0, 3};
    const RequestOutcome echo = OutcomeOf(write.read(), WithCrc(Hex("150600000003")));
    ASSERT_EQ(echo.checked.kind, Kind::Echo);
    const LiveValuesResult taken = TakeLiveValues(write, 3, echo, QDateTime(), kRecorder20);
    EXPECT_FALSE(taken.ok());
    EXPECT_TRUE(taken.values.came.none());
}

}  // namespace
