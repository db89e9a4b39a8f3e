/*
 * Checks when a transaction ends once setEndOnWholeReply is on, with a fake port and a virtual
 * clock, so the times compared are exact milliseconds and not measured ones. A test scripts what
 * the port answers, sends a request through the engine, then reads the outcome from the result,
 * the link status and the port's recorded events. The real-time read waits 200 and then 300 ms,
 * which makes 500 ms the limit when no whole reply comes.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using Image = LinkStatus::Image;
using Kind = FakeSerialPort::Event::Kind;

// 02 03 00 00 00 14: station 2, read 20 registers from 0 (the real-time read)
const ReadHoldingRegisters kRealTimeRead(2, 0, 20);
const TransactionSpec kRealTime = TransactionSpec::indicator(200, 300);

// 3 header bytes, 40 data bytes and 2 CRC bytes make 45, the whole reply to a read of 20
// registers.
QByteArray Registers(int station) {
    QByteArray head;
    head.append(char(station)).append(char(3)).append(char(40));
    head.append(QByteArray(40, '\x07'));
    return WithCrc(head);
}

/// The engine with the reply-complete option on, at 19200 bit/s.
class WholeReplyEngine : public ::testing::Test, public EngineOnAFakePort {
protected:
    void SetUp() override {
        port.forceOpen();
        // The rate decides how long three and a half characters last, and so when the next request
        // may go.
        port.setBaudRate(19200);
        engine.setEndOnWholeReply(true);
    }

    RequestOutcome run(const ModbusRequest& request, const TransactionSpec& spec = kRealTime) {
        RequestOutcome result;
        // The result is filled through a reference and returned at once, so this relies on submit
        // running the job before it returns.
        engine.submit([&] { result = engine.transact(request, spec); });
        return result;
    }

    // Walks the events backwards, so the first Take it meets is the latest; -1, which is no clock
    // time, means nothing was taken.
    qint64 lastTakeMs() const {
        for (auto it = port.events().rbegin(); it != port.events().rend(); ++it) {
            if (it->kind == Kind::Take) return it->timeMs;
        }
        return -1;
    }
};

TEST_F(WholeReplyEngine, EndsWhenTheLastByteOfAWholeReplyIsIn) {
    // The reply comes in two pieces, the last at 60 ms.
    port.setResponder([](const QByteArray&) {
        const QByteArray reply = Registers(2);
        return std::vector<FakeSerialPort::Arrival>{{30, reply.left(20)}, {60, reply.mid(20)}};
    });
    const RequestOutcome result = run(kRealTimeRead);
    EXPECT_EQ(result.reply, Registers(2));
    EXPECT_EQ(lastTakeMs(), 60);
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), 1);
    EXPECT_EQ(status.front(), Image::Connected);
    EXPECT_EQ(status.state(), ShowHex(Registers(2)));
}

TEST_F(WholeReplyEngine, KeepsTheLineQuietThreeAndAHalfCharactersBeforeTheNextRequest) {
    // At 10 bits a character, 3.5 characters take 35 / 19200 s, about 1.8 ms, rounded up to 2. The
    // reply is in at 40 ms, so the second request goes at 42.
    port.replyWith(Registers(2), 40);
    run(kRealTimeRead);
    run(kRealTimeRead);
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 42}));
}

// replyBytes is what the caller gets: a short or spoiled reply is handed over as it came, another
// station's frame is not.
struct LimitCase {
    const char* name;
    std::function<void(FakeSerialPort&)> device;
    qint64 replyBytes;
};

class WaitsTheWholeLimit : public WholeReplyEngine,
                           public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WaitsTheWholeLimit, AndThenKeepsTheLineQuietForAsLongBeforeTheNextRequest) {
    GetParam().device(port);
    const RequestOutcome result = run(kRealTimeRead);
    EXPECT_EQ(lastTakeMs(), 500);
    EXPECT_EQ(result.reply.size(), GetParam().replyBytes);
    EXPECT_EQ(status.requests(), 1);
    run(kRealTimeRead);
    // 500 ms of waiting and 500 ms of quiet: a late reply can arrive in the second half without
    // being taken for the next request's.
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 1000}));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, WaitsTheWholeLimit,
    ::testing::Values(
        LimitCase{"Silent", [](FakeSerialPort& p) { p.silent(); }, 0},
        LimitCase{"Short", [](FakeSerialPort& p) { p.replyWith(Registers(2).left(20)); }, 20},
        LimitCase{"BadCrc",
                  [](FakeSerialPort& p) {
                      QByteArray spoiled = Registers(2);
                      // Index 44 is the last CRC byte; flipping all its bits makes sure the CRC no
                      // longer matches.
                      spoiled[44] = char(spoiled[44] ^ 0xFF);
                      p.replyWith(spoiled);
                  },
                  45},
        // Station 3's reply on the line is not the answer station 2 was asked for.
        LimitCase{"AnotherStation", [](FakeSerialPort& p) { p.replyWith(Registers(3)); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeReplyEngine, AReplyAfterAnotherStationsFrameIsStillTaken) {
    port.setResponder([](const QByteArray&) {
        return std::vector<FakeSerialPort::Arrival>{{20, Registers(3)}, {70, Registers(2)}};
    });
    EXPECT_EQ(run(kRealTimeRead).reply, Registers(2));
    EXPECT_EQ(lastTakeMs(), 70);
}

TEST_F(WholeReplyEngine, APauseAfterTheReplyStaysAsItIs) {
    // 02 06 00 74 00 05: station 2, write 5 into register 0x74; the echo comes at 30 ms.
    const WriteRegister write{2, 0x74, 5};
    port.replyWith(write.frame(), 30);
    TransactionSpec spec = TransactionSpec::plain(300);
    // The echo cuts only the first wait short. The second runs in full, so the clock ends at 30 +
    // 500 = 530.
    spec.secondWaitMs = 500;
    run(write, spec);
    EXPECT_EQ(lastTakeMs(), 30);
    EXPECT_EQ(clock.nowMs(), 530);
    EXPECT_EQ(status.front(), Image::Yellow);
}

TEST_F(WholeReplyEngine, IsOffByDefaultAndThenTheWaitsAreFixed) {
    // A second engine on the same port and clock, because SetUp has already switched the option on
    // in the fixture's own.
    TransactionEngine plain{port, clock};
    port.replyWith(Registers(2), 40);
    plain.submit([&] { plain.transact(kRealTimeRead, kRealTime); });
    EXPECT_EQ(lastTakeMs(), 500);
}

}  // namespace
