/*
 * Drives the TransactionEngine against a fake port and a virtual clock, so that waits, send times
 * and the order of commands can be checked to the millisecond. A transaction discards stale bytes,
 * sends its frame, waits, takes the reply, checks it and updates the LinkStatus texts, images and
 * counters. Commands submitted during such a wait are queued and run after it, while a tick or a
 * nested transaction is turned away. The last tests cover a program that ends during a wait and
 * messages held back until the port is free.
 */
#include "DeferredMessages.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "RequestOutcome.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using Image = LinkStatus::Image;

// 02 03 00 00 00 14: station 2, read 20 registers from 0 (the real-time read)
const ReadHoldingRegisters kRealTimeRead(2, 0, 20);
// The first wait of 200 ms and the second of 300 ms put the reply of such a read at 500 ms.
const TransactionSpec kRealTime = TransactionSpec::indicator(200, 300);
// 02 03 28 and 20 registers holding 0: station 2's whole answer to the real-time read
const QByteArray kRealTimeReply = WithCrc(Hex("020328") + QByteArray(40, '\0'));

class Engine : public ::testing::Test, public EngineOnAFakePort {
protected:
    // Call this only while the engine is idle. The command then finishes inside submit and fills
    // the result; a queued one would run later, when the references to these locals are no longer
    // valid.
    RequestOutcome run(const ModbusRequest& request, const TransactionSpec& spec) {
        RequestOutcome result;
        engine.submit([&] { result = engine.transact(request, spec); });
        return result;
    }
};

// The old texts and image are set first, so the test can tell that the engine really cleared and
// replaced them.
TEST_F(Engine, ClosedPortIndicatorSendsNothingAndShowsNotConnected) {
    status.setCommand(QStringLiteral("old"));
    status.setState(QStringLiteral("old"));
    status.bringToFront(Image::Connected);
    const RequestOutcome result = run(kRealTimeRead, kRealTime);
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(status.command(), QString());
    EXPECT_EQ(status.state(), QString());
    EXPECT_EQ(status.front(), Image::NotConnected);
    EXPECT_EQ(status.requests(), 0);
    EXPECT_EQ(clock.nowMs(), 0) << "a closed port costs no wait";
}

// Unlike an indicator transaction, a plain one on a closed port leaves the image as it was.
TEST_F(Engine, ClosedPortPlainOnlyEmptiesTheTexts) {
    status.setState(QStringLiteral("old"));
    status.bringToFront(Image::Connected);
    run(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(status.state(), QString());
    EXPECT_EQ(status.front(), Image::Connected);
}

// Connected stays in front even without an answer: the image follows the wait, not the reply. The
// reply counter is what shows the silence.
TEST_F(Engine, SilentDeviceCountsTheRequestButNoReply) {
    port.forceOpen();
    const RequestOutcome result = run(kRealTimeRead, kRealTime);
    EXPECT_TRUE(result.sent);
    EXPECT_TRUE(result.reply.isEmpty());
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), 0);
    EXPECT_EQ(status.state(), QString());
    EXPECT_EQ(status.front(), Image::Connected);
    EXPECT_EQ(status.command(), QStringLiteral("02 03 00 00 00 14 45 F6 "));
}

struct ReplyCase {
    const char* reply;
    qint64 replies;
};

class ReplyLength : public Engine, public ::testing::WithParamInterface<ReplyCase> {};

// The state text shows whatever came, counted or not, so a user can still see the bytes of a
// rejected reply.
TEST_P(ReplyLength, CountsOnlyAnAnswerToTheRequestAsAReply) {
    port.forceOpen();
    port.replyWith(Hex(GetParam().reply));
    run(kRealTimeRead, kRealTime);
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), GetParam().replies);
    EXPECT_EQ(status.state(), ShowHex(Hex(GetParam().reply)));
}

// A short, garbled or foreign reply counts as none, as silence does; an exception answers.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ReplyLength,
    ::testing::Values(ReplyCase{"0203", 0}, ReplyCase{"020328", 0}, ReplyCase{"0283020F", 0},
                      // 02 83 02 30 F1: exception 2, CRC right
                      ReplyCase{"02830230F1", 1},
                      // 02 03 02 00 01 + CRC: a whole frame, but one register where 20 were asked
                      ReplyCase{"02030200013D84", 0}));

// 20 registers make 40 data bytes, the 0x28 in the header, so the whole frame is 3 + 40 + 2 = 45
// bytes.
TEST_F(Engine, CountsAWholeAnswerAsAReply) {
    port.forceOpen();
    port.replyWith(kRealTimeReply);
    run(kRealTimeRead, kRealTime);
    EXPECT_EQ(status.replies(), 1);
}

struct OtherFrameCase {
    const char* name;
    QByteArray came;
    QByteArray taken;  // the reply the read is left with
    CheckedReply::Kind kind;
};

class OtherFrames : public Engine, public ::testing::WithParamInterface<OtherFrameCase> {};

// Another station's frame is never this reply; a frame of another function from the station
// asked is what came, and says so, rather than passing for silence.
TEST_P(OtherFrames, AreNeverTheReplyAndAnotherFunctionIsNamed) {
    port.forceOpen();
    port.replyWith(GetParam().came);
    const RequestOutcome outcome = run(kRealTimeRead, kRealTime);
    EXPECT_EQ(outcome.reply, GetParam().taken);
    EXPECT_EQ(outcome.checked.kind, GetParam().kind);
    EXPECT_EQ(status.replies(), 0);
    EXPECT_EQ(status.state(), ShowHex(GetParam().taken));
}

// 02 04 28 and 20 registers: station 2 answers function 4 where 3 was asked.
const QByteArray kFunction4Reply = WithCrc(Hex("020428") + QByteArray(40, '\0'));
// 03 03 28 and 20 registers: station 3's answer to the same read.
const QByteArray kStation3Reply = WithCrc(Hex("030328") + QByteArray(40, '\0'));

// With only station 3's frame, the read is left with nothing and reports NoReply. When a function
// 4 frame from station 2 follows it, the foreign frame is removed and the rest is named
// OtherFunction. Neither raises the reply count.
INSTANTIATE_TEST_SUITE_P(
    Frames, OtherFrames,
    ::testing::Values(
        OtherFrameCase{"AnotherFunction", kFunction4Reply, kFunction4Reply,
                       CheckedReply::Kind::OtherFunction},
        // 02 84 02: station 2 refuses a function-4 request it was never sent.
        OtherFrameCase{"AnotherFunctionsException", WithCrc(Hex("028402")), WithCrc(Hex("028402")),
                       CheckedReply::Kind::OtherFunction},
        OtherFrameCase{"AnotherStation", kStation3Reply, {}, CheckedReply::Kind::NoReply},
        OtherFrameCase{"AnotherStationThenAnotherFunction", kStation3Reply + kFunction4Reply,
                       kFunction4Reply, CheckedReply::Kind::OtherFunction}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine, IndicatorTimelineSendsAt0ConnectsAt200AndReadsAt500) {
    port.forceOpen();
    port.replyWith(Hex("0203020001"), 30);
    std::vector<Image> seen;
    // Looks into the waits have to be scheduled before run, because run returns only when the
    // transaction is over. 100 ms falls in the first wait, 250 ms in the second.
    clock.at(100, [&] { seen.push_back(status.front()); });
    clock.at(250, [&] { seen.push_back(status.front()); });
    run(kRealTimeRead, kRealTime);
    EXPECT_EQ(seen, (std::vector<Image>{Image::Yellow, Image::Connected}));
    ASSERT_EQ(port.sendTimes(), std::vector<qint64>{0});
    // The reply is there at 30 ms but is taken only at 500 ms: unless told to end on a whole
    // reply, the engine waits its full time.
    EXPECT_EQ(port.events().back().kind, FakeSerialPort::Event::Kind::Take);
    EXPECT_EQ(port.events().back().timeMs, 500);
}

// Without the discard, the four old bytes would stand in front of the new reply and spoil it. It
// has to come before the send, since a later one could throw away part of the answer.
TEST_F(Engine, StaleBytesAreDiscardedBeforeTheFrameGoesOut) {
    port.forceOpen();
    port.arrive(Hex("DEADBEEF"));  // a late answer to an earlier request
    port.replyWith(Hex("0203020001"));
    const RequestOutcome result = run(kRealTimeRead, kRealTime);
    EXPECT_EQ(result.reply, Hex("0203020001"));
    const auto& events = port.events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, FakeSerialPort::Event::Kind::Discard);
    EXPECT_EQ(events[1].kind, FakeSerialPort::Event::Kind::Send);
}

// The state text has a space before each byte, whereas the command text has one after each.
// Comparisons have to match that exactly.
TEST_F(Engine, PlainTransactionLeavesYellowInFront) {
    port.forceOpen();
    port.replyWith(Hex("020302012C"));
    run(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    EXPECT_EQ(status.front(), Image::Yellow);
    EXPECT_EQ(status.requests(), 0) << "plain transactions leave the counters alone";
    EXPECT_EQ(status.state(), QStringLiteral(" 02 03 02 01 2C"));
}

TEST_F(Engine, PlainSecondWaitFollowsTheShownReply) {
    // 02 06 00 74 00 3C: station 2, register 0x74 := 60; shown at 300 ms, done at 800 ms
    port.forceOpen();
    port.replyWith(Hex("02060074003CC9F2"));
    QString stateAt400;
    // At 400 ms the second wait is still running, so a text found here proves that the reply is
    // shown before that wait and not after it. The whole takes 300 + 500 = 800 ms.
    clock.at(400, [&] { stateAt400 = status.state(); });
    TransactionSpec spec = TransactionSpec::plain(300);
    spec.secondWaitMs = 500;
    run(WriteRegister{2, 0x74, 60}, spec);
    EXPECT_EQ(stateAt400, QStringLiteral(" 02 06 00 74 00 3C C9 F2"));
    EXPECT_EQ(clock.nowMs(), 800);
}

TEST_F(Engine, CommandTextHoldsOnlyTheLastFrame) {
    port.forceOpen();
    // Two transactions in one command run one after the other, and the second frame replaces the
    // first text instead of being added to it.
    engine.submit([&] {
        engine.transact(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
        engine.transact(kRealTimeRead, kRealTime);
    });
    EXPECT_EQ(status.command(), QStringLiteral("02 03 00 00 00 14 45 F6 "));
}

TEST_F(Engine, ReplyWithBadCrcKeepsThePreviousStateWhenAsked) {
    port.forceOpen();
    status.setState(QStringLiteral(" previous"));
    port.replyWith(Hex("0204025B26FFFF"));
    TransactionSpec spec = TransactionSpec::plain(300);
    // keepState stops the engine from emptying the old text at the start, and ShowIfIntact lets a
    // new one in only when its CRC is right. Both are needed for the previous text to survive a
    // garbled reply. The caller still gets the raw bytes.
    spec.keepState = true;
    spec.reply = TransactionSpec::Reply::ShowIfIntact;
    const RequestOutcome result = run(ReadInputRegisters(2, 0, 23), spec);
    EXPECT_EQ(status.state(), QStringLiteral(" previous"));
    EXPECT_EQ(result.reply, Hex("0204025B26FFFF"));

    // Intact means the CRC alone: this frame carries one register where 23 were asked, and it is
    // shown all the same.
    port.replyWith(WithCrc(Hex("0204025B26")));
    run(ReadInputRegisters(2, 0, 23), spec);
    EXPECT_EQ(status.state(), ShowHex(WithCrc(Hex("0204025B26"))));
}

// The outcome carries the request's start address along with the checked reply, so register 0 of
// the reply is register 0x79 of the station. Its bytes 01 2C give 256 + 44 = 300.
TEST_F(Engine, TheReplyIsCheckedOnceAndComesBackWithTheOutcome) {
    port.forceOpen();
    // 02 03 02 01 2C: station 2, register 0x79 holds 300
    port.replyWith(WithCrc(Hex("020302012C")));
    const RequestOutcome outcome =
        run(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.address, 0x79);
    EXPECT_EQ(outcome.checked.kind, CheckedReply::Kind::Registers);
    EXPECT_EQ(outcome.checked.registerAt(0), 300);
}

// A Modbus TCP gateway's line guards its frames itself: nothing is made to be stripped again.
class GatewayEngine : public Engine {
protected:
    void SetUp() override {
        port.forceOpen();
        // With the check left to the line, the engine neither adds a CRC to what it sends nor
        // expects one in what it takes.
        port.setFrameCheck(FrameCheck::Line);
    }
};

TEST_F(GatewayEngine, SendsTheHeadWithoutACrcAndTakesTheReplyWithoutOne) {
    // 02 03 02 00 05: station 2, register 0x79 holds 5, as the gateway hands it over
    port.replyWith(Hex("0203020005"));
    const RequestOutcome outcome =
        run(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    // Only the six bytes of the head go out, and the command text shows the same six.
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("020300790001")}));
    EXPECT_EQ(status.command(), QStringLiteral("02 03 00 79 00 01 "));
    EXPECT_EQ(outcome.checked.kind, CheckedReply::Kind::Registers);
    EXPECT_EQ(outcome.checked.registerAt(0), 5);
    EXPECT_EQ(status.state(), QStringLiteral(" 02 03 02 00 05"));
}

// Less the CRC, the other station's frame is whole with 3 + 2 = 5 bytes at 20 ms, yet it must not
// end the wait. The exception is whole with 3 bytes at 40 ms, and the transaction ends there
// instead of at 300 ms.
TEST_F(GatewayEngine, EndsOnTheWholeReplyByTheLengthRulesLessTheCrc) {
    engine.setEndOnWholeReply(true);
    // 15 03 02 00 07 from another station first, then station 2's own three-byte exception
    port.setResponder([](const QByteArray&) {
        return std::vector<FakeSerialPort::Arrival>{{20, Hex("1503020007")}, {40, Hex("028302")}};
    });
    const RequestOutcome outcome =
        run(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    EXPECT_EQ(outcome.checked.kind, CheckedReply::Kind::Exception);
    EXPECT_EQ(outcome.checked.exceptionCode, 2);
    EXPECT_EQ(outcome.reply, Hex("028302")) << "the other station's frame is not taken";
    EXPECT_EQ(port.events().back().timeMs, 40);
}

// submit returns at once when the engine is busy, which is why "clicks returned" comes before B. B
// is sent at 500 ms, when A is done, and C waits for B in turn.
TEST_F(Engine, ACommandClickedDuringAWaitRunsAfterItInOrder) {
    port.forceOpen();
    port.replyWith(kRealTimeReply, 20);
    std::vector<std::string> order;
    clock.at(100, [&] {
        // This command runs long after the callback that queued it has returned, so it may refer
        // only to things that live as long as the test body.
        engine.submit([&] {
            order.push_back("B");
            engine.transact(ReadHoldingRegisters(3, 0, 20), kRealTime);
        });
        engine.submit([&] { order.push_back("C"); });
        order.push_back("clicks returned");
    });
    engine.submit([&] {
        order.push_back("A");
        engine.transact(kRealTimeRead, kRealTime);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"A", "clicks returned", "B", "C"}));
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 500}));
    EXPECT_EQ(port.interleavings(), 0);
    EXPECT_FALSE(engine.busy());
}

TEST_F(Engine, CancellingTakesOnlyTheChosenWaitingCommandsOfTheirOwner) {
    port.forceOpen();
    // Only the addresses of these two serve, as owner marks; their values are never read.
    int owner = 0;
    int other = 0;
    std::vector<std::string> order;
    std::vector<CommandMark> cancelled;
    const auto queue = [&](const char* name, CommandMark mark) {
        // The name is captured by value because the parameter is gone by the time a queued command
        // runs.
        engine.submit([&order, name] { order.push_back(name); }, mark);
    };
    clock.at(100, [&] {
        queue("owner 1", {&owner, 1});
        queue("unmarked", {});
        queue("owner 2", {&owner, 2});
        queue("other 1", {&other, 1});
        queue("owner 1 again", {&owner, 1});
        queue("kind 0 of nobody", {nullptr, 0});
    });
    clock.at(200, [&] {
        // Owner and kind must both match. This takes "owner 1" and "owner 1 again" and leaves
        // "owner 2", which has another kind, and "other 1", which has another owner. The marks of
        // the removed commands come back, so their owner can learn which will not run.
        cancelled = engine.cancelQueued(
            [&](const CommandMark& mark) { return mark.owner == &owner && mark.kind == 1; });
    });
    // Running: no cancel reaches a command that has started.
    engine.submit(
        [&] {
            order.push_back("running");
            engine.transact(kRealTimeRead, kRealTime);
        },
        {&owner, 1});
    EXPECT_EQ(order, (std::vector<std::string>{"running", "unmarked", "owner 2", "other 1",
                                               "kind 0 of nobody"}));
    EXPECT_EQ(cancelled, (std::vector<CommandMark>{{&owner, 1}, {&owner, 1}}));
    EXPECT_TRUE(engine.cancelQueued([](const CommandMark&) { return true; }).empty())
        << "nothing is left to cancel";
}

// A tick is not queued as a click is: runIfIdle returns false and the work is dropped. ran starts
// as true, so only the call itself can make it false.
TEST_F(Engine, ATickThatFallsDueDuringAWaitIsSkipped) {
    port.forceOpen();
    bool ran = true;
    clock.at(250,
             [&] { ran = engine.runIfIdle([&] { engine.transact(kRealTimeRead, kRealTime); }); });
    run(kRealTimeRead, kRealTime);
    EXPECT_FALSE(ran);
    EXPECT_EQ(port.sent().size(), 1u);
    EXPECT_EQ(status.requests(), 1);
}

// Calling transact directly inside a wait bypasses the queue, so the engine has to refuse it. The
// refused call must also leave the status alone: the command text still shows the running read.
// sent is preset to true, so a false one must come from the call.
TEST_F(Engine, ATransactionStartedInsideAnotherOnesWaitIsRefused) {
    port.forceOpen();
    RequestOutcome nested;
    nested.sent = true;
    clock.at(100, [&] { nested = engine.transact(ReadHoldingRegisters(3, 0, 20), kRealTime); });
    run(kRealTimeRead, kRealTime);
    EXPECT_FALSE(nested.sent);
    EXPECT_EQ(port.sent().size(), 1u);
    EXPECT_EQ(port.interleavings(), 0);
    EXPECT_EQ(status.command(), QStringLiteral("02 03 00 00 00 14 45 F6 "));
}

// A transaction started without submit makes the engine busy too. The click made at 100 ms is
// queued, sent at 500 ms, and has already run when the outer transact returns.
TEST_F(Engine, ATransactionOnItsOwnStillMakesClicksMeanwhileWait) {
    port.forceOpen();
    port.replyWith(kRealTimeReply);
    bool clickRan = false;
    clock.at(100, [&] {
        engine.submit([&] { clickRan = engine.transact(kRealTimeRead, kRealTime).sent; });
    });
    EXPECT_TRUE(engine.transact(kRealTimeRead, kRealTime).sent);
    EXPECT_TRUE(clickRan);
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 500}));
    EXPECT_EQ(port.interleavings(), 0);
}

class EndingClock : public VirtualClock {
public:
    // Time still moves on, so callbacks due within the wait do run; only the result tells the
    // engine to stop.
    bool waitMs(int ms) override {
        VirtualClock::waitMs(ms);
        return false;  // the program is ending
    }
};

class EngineShutdown : public ::testing::Test, public EngineOnAFakePortOf<EndingClock> {};

// The first frame is already out when its wait ends with false. After that the second transaction
// sends nothing, the command queued at 50 ms is dropped without running, and the engine stays no
// longer live.
TEST_F(EngineShutdown, AfterAnEndedWaitNothingMoreIsSent) {
    port.forceOpen();
    bool queuedRan = false;
    clock.at(50, [&] { engine.submit([&] { queuedRan = true; }); });
    engine.submit([&] {
        engine.transact(kRealTimeRead, kRealTime);
        engine.transact(kRealTimeRead, kRealTime);
    });
    EXPECT_EQ(port.sent().size(), 1u);
    EXPECT_FALSE(queuedRan);
    EXPECT_FALSE(engine.live());
}

}  // namespace

namespace {

class RecordingShown : public Messages {
public:
    // Keeps a reference, so the clock must outlive this object.
    explicit RecordingShown(VirtualClock& clock) : clock_(clock) {}
    void show(const Message& message) override {
        shownAt.push_back(clock_.nowMs());
        texts.push_back(message.text);
    }
    std::vector<qint64> shownAt;
    std::vector<QString> texts;

private:
    VirtualClock& clock_;
};

// A message raised at 100 ms is held until the transaction ends at 500 ms, so it cannot interrupt
// the wait or delay taking the reply.
TEST_F(Engine, AMessageRaisedInsideAWaitIsShownOnceThePortIsFree) {
    port.forceOpen();
    RecordingShown shown(clock);
    DeferredMessages messages(shown, engine);
    clock.at(100, [&] { messages.show({QStringLiteral("bad box"), QString()}); });
    run(kRealTimeRead, kRealTime);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.shownAt[0], 500) << "after the reply was taken, not inside the wait";
    EXPECT_EQ(port.events().back().kind, FakeSerialPort::Event::Kind::Take);

    messages.show({QStringLiteral("idle"), QString()});
    EXPECT_EQ(shown.texts.size(), 2u) << "with nothing waiting it is shown at once";
}

}  // namespace
