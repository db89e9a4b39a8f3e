#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "ReplyCheck.h"
#include "ReplyTexts.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Station 2 answers a read of one register with the register's own address as its value,
// so that a reply tells which request it answers.
QByteArray AnswerTo(const QByteArray& frame) {
    QByteArray head = Hex("020302");
    head.append(frame[2]).append(frame[3]);
    return WithCrc(head);
}

// 02 03 <address> 00 01: station 2, read one register
ReadHoldingRegisters ReadOne(int address) {
    return ReadHoldingRegisters(2, std::uint16_t(address), 1);
}

struct LateCase {
    const char* name;
    bool wholeReply;  // the reply-complete option
    int lateMs;       // every reply comes this long after its request
};

class LateRecorder : public ::testing::TestWithParam<LateCase>, public EngineOnAFakePort {
protected:
    void SetUp() override {
        port.forceOpen();
        engine.setEndOnWholeReply(GetParam().wholeReply);
        // A real recorder is not late by the same time twice: up to 30 ms more or less.
        port.setResponder([this](const QByteArray& frame) {
            const int jitter = int(sent_++ * 7 % 61) - 30;
            return std::vector<FakeSerialPort::Arrival>{
                {GetParam().lateMs + jitter, AnswerTo(frame)}};
        });
    }

    int sent_ = 0;
};

// A download in small: each of ten registers asked up to three times, as records are. With
// every reply later than the 300 ms wait, whatever is taken must still be the register asked.
TEST_P(LateRecorder, NeverHasAReplyTakenForAnotherRequest) {
    int taken = 0;
    engine.submit([&] {
        for (int address = 1; address <= 10; ++address) {
            for (int attempt = 1; attempt <= 3; ++attempt) {
                const RequestOutcome result =
                    engine.transact(ReadOne(address), TransactionSpec::plain(300));
                const CheckedReply checked = CheckReply(ReadOne(address), result.reply);
                if (checked.kind != CheckedReply::Kind::Registers) continue;
                EXPECT_EQ(checked.registerAt(0), address) << "taken for register " << address;
                ++taken;
                break;
            }
        }
    });
    EXPECT_EQ(port.interleavings(), 0);
    const LateReplies late = engine.takeLateReplies();
    EXPECT_GT(late.count, 0) << "the late replies were seen and dropped";
    EXPECT_GE(late.mostMs, 50);
    if (GetParam().lateMs < 600) {
        EXPECT_EQ(taken, 0) << "a reply between one and two waits late is never anybody's";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lateness, LateRecorder,
    ::testing::Values(LateCase{"FixedWaits400", false, 400}, LateCase{"FixedWaits700", false, 700},
                      LateCase{"FixedWaits750", false, 750},
                      LateCase{"FixedWaits1000", false, 1000}, LateCase{"WholeReply400", true, 400},
                      LateCase{"WholeReply700", true, 700}, LateCase{"WholeReply750", true, 750},
                      LateCase{"WholeReply1000", true, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

class QuietLine : public ::testing::TestWithParam<bool>, public EngineOnAFakePort {
protected:
    void SetUp() override {
        port.forceOpen();
        engine.setEndOnWholeReply(GetParam());
    }

    void read(int address) {
        engine.submit([&] { engine.transact(ReadOne(address), TransactionSpec::plain(300)); });
    }
};

TEST_P(QuietLine, StaysQuietForTheWholeLimitAfterATransactionWithoutAReply) {
    port.silent();
    read(1);
    read(2);
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 600}));
}

TEST_P(QuietLine, AStopDuringTheQuietTimeKeepsTheTicksFrameOffTheLine) {
    // The first read gets no reply, so the tick's read waits until 600 ms for a quiet line;
    // its mode is stopped at 450 ms, inside that wait.
    port.silent();
    read(1);
    const int mode = 0;
    clock.at(450, [&] { engine.dropTurn(&mode); });
    RequestOutcome result;
    const LinkStatus::Image before = status.front();
    engine.runTick(&mode,
                   [&] { result = engine.transact(ReadOne(2), TransactionSpec::plain(300)); });
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0})) << "a frame went out after its Stop";
    EXPECT_EQ(status.front(), before);
    EXPECT_FALSE(engine.withdrawn()) << "the next tick of the mode runs as any other";
    engine.runTick(&mode,
                   [&] { result = engine.transact(ReadOne(3), TransactionSpec::plain(300)); });
    EXPECT_TRUE(result.sent);
    EXPECT_EQ(port.sendTimes().size(), 2u);
}

TEST_P(QuietLine, TellsHowLongAfterTheLimitALateReplyCame) {
    port.setResponder([](const QByteArray& frame) {
        return std::vector<FakeSerialPort::Arrival>{{420, AnswerTo(frame)}};
    });
    read(1);
    const LateReplies late = engine.takeLateReplies();
    EXPECT_EQ(late.count, 0) << "not seen until the next request";
    read(2);
    const LateReplies seen = engine.takeLateReplies();
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.mostMs, 120);
    EXPECT_EQ(engine.takeLateReplies().count, 0) << "taken once";
}

TEST_P(QuietLine, ALateReplyThatCameWhileThePortWasIdleIsCountedButNotTimed) {
    port.setResponder([](const QByteArray& frame) {
        return std::vector<FakeSerialPort::Arrival>{{420, AnswerTo(frame)}};
    });
    read(1);
    clock.advance(2000);  // the reply comes while no request waits
    read(2);
    const LateReplies seen = engine.takeLateReplies();
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.mostMs, -1) << "when it came is not known";
    EXPECT_EQ(LateRepliesText(seen),
              QStringLiteral("记录仪的应答比等待时间晚：1 个应答在时限过后才到达，没有采用。"
                             "请检查线路和记录仪。"));
}

TEST_P(QuietLine, AnExceptionIsAReplyOfItsOwnAndCostsNoQuiet) {
    // 02 83 02: exception 2 to the read
    port.replyWith(WithCrc(Hex("028302")), 40);
    read(1);
    read(2);
    EXPECT_EQ(port.sendTimes()[1], GetParam() ? 40 + 4 : 300) << "3.5 characters at 9600 bit/s";
}

TEST_P(QuietLine, AReplyOfAnotherCountIsNoReplyOfItsOwn) {
    // 02 03 04 00 01 00 02: two registers where one was asked
    port.replyWith(WithCrc(Hex("02030400010002")), 40);
    read(1);
    read(2);
    EXPECT_EQ(port.sendTimes()[1], GetParam() ? 40 + 300 : 600);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuietLine, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WholeReply" : "FixedWaits"; });

class EngineQuietTime : public ::testing::Test, public EngineOnAFakePort {};

TEST_F(EngineQuietTime, OfTheLargestRateAndLimitDoesNotOverflow) {
    port.forceOpen();
    port.setBaudRate(2147483647);
    engine.setEndOnWholeReply(true);
    port.silent();
    TransactionSpec huge = TransactionSpec::indicator(2147483647, 2147483647);
    engine.submit([&] { engine.transact(ReadOne(1), huge); });
    engine.submit([&] { engine.transact(ReadOne(2), TransactionSpec::plain(300)); });
    EXPECT_EQ(port.sendTimes().size(), 2u);
}

}  // namespace
