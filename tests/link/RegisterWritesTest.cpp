/*
 * Sends single-register, coil and multiple-register writes through the transaction engine on a
 * fake port and a virtual clock, then checks the bytes sent, the texts shown and the moment of
 * return. A test opens the port, sets up an answer if it needs one, and then writes; the call runs
 * to its end before it returns, so the assertions read the final state. Time passes on the clock
 * alone, which makes the expected milliseconds exact. Frames, refused block sizes and the echo
 * comparison are covered apart from the timing.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "ModbusRequests.h"
#include "RegisterWrites.h"
#include "ReplyCheck.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Writes : public ::testing::Test, public EngineOnAFakePort {
protected:
    // When txtState changed, and to what.
    std::vector<std::pair<qint64, QString>> stateShown;

    void SetUp() override {
        // Stamps each text with the virtual time, so a test can tell when the reply was shown from
        // when the call returned.
        QObject::connect(&status, &LinkStatus::stateChanged, [this](const QString& text) {
            stateShown.emplace_back(clock.nowMs(), text);
        });
    }
    // Echo every request, as the recorder acknowledges a single write.
    void echo() {
        // Function 16 is acknowledged with station, function, start and count, so its echo is the
        // first six bytes under a new CRC: 02 10 00 79 00 01 02 00 00 B9 09 is answered by 02 10
        // 00 79 00 01 D0 23. Other frames come back whole, their own CRC included.
        port.setResponder([](const QByteArray& frame) {
            const int function = std::uint8_t(frame[1]);
            return std::vector<FakeSerialPort::Arrival>{
                {40, function == 16 ? WithCrc(frame.left(6)) : frame}};
        });
    }
};

struct GoldenWrite {
    const char* what;
    // A callable lets one table hold calls to three functions with different arguments.
    std::function<void(TransactionEngine&)> write;
    // The whole frame as it goes on the wire, the CRC's low byte first.
    const char* hex;
};

class WriteFrames : public Writes, public ::testing::WithParamInterface<GoldenWrite> {};

TEST_P(WriteFrames, GoOutWithTheirCrc) {
    // No responder is set, as the frame and the command text are all that is compared here.
    port.forceOpen();
    GetParam().write(engine);
    ASSERT_EQ(port.sent().size(), 1u) << GetParam().what;
    EXPECT_EQ(port.sent()[0].toHex(' ').toUpper(), Hex(GetParam().hex).toHex(' ').toUpper())
        << GetParam().what;
    EXPECT_EQ(status.command(), CommandHex(Hex(GetParam().hex)));
}

// Register and value travel high byte first: register 116 and value 60 become 00 74 00 3C. A coil
// takes FF00 for on and 0000 for off, whatever its number.
INSTANTIATE_TEST_SUITE_P(
    Golden, WriteFrames,
    ::testing::Values(
        GoldenWrite{"record interval := 60",
                    [](TransactionEngine& e) { ModbusSetReg(e, 2, 116, 60); }, "02060074003CC9F2"},
        GoldenWrite{"sensor type of point 4 := 2",
                    [](TransactionEngine& e) { ModbusSetReg(e, 2, 0x1B, 2); }, "0206001B0002783F"},
        GoldenWrite{"baud code 2 -> 4: register 0A02 := 4",
                    [](TransactionEngine& e) { ModbusSetReg(e, 2, 0x0A02, 4); },
                    "02060A0200042A22"},
        GoldenWrite{"year register 0081 := 20 2C",
                    [](TransactionEngine& e) { ModbusSetReg(e, 2, 0x81, 0x202C); },
                    "02060081202CC1CC"},
        GoldenWrite{"coil 8 on", [](TransactionEngine& e) { ModbusSetCoil(e, 2, 8, true); },
                    "02050008FF000DCB"},
        GoldenWrite{"coil 8 with value 0: off",
                    [](TransactionEngine& e) { ModbusSetCoil(e, 2, 8, false); },
                    "0205000800004C3B"},
        GoldenWrite{"coil 6 on (update data lengths)",
                    [](TransactionEngine& e) { ModbusSetCoil(e, 2, 6, true); }, "02050006FF006C08"},
        GoldenWrite{"record count := 0, 11 bytes",
                    [](TransactionEngine& e) { ModbusSetRegs(e, 2, 0x79, {0}); },
                    "021000790001020000B909"},
        GoldenWrite{"record pointer := 0, 0, 13 bytes",
                    [](TransactionEngine& e) {
                        // Two registers give a byte count of 4 and a frame of 7 + 4 + 2 = 13
                        // bytes: head, data and CRC.
                        ModbusSetRegs(e, 2, 0x7A, {0, 0});
                    },
                    "0210007A000204000000007BB0"}));

TEST_F(Writes, RegisterWriteShowsTheReplyAt300msAndReturnsAt800ms) {
    port.forceOpen();
    echo();
    const RequestOutcome result = ModbusSetReg(engine, 2, 116, 60);
    EXPECT_EQ(clock.nowMs(), 800);
    EXPECT_EQ(port.sendTimes(), std::vector<qint64>{0});
    ASSERT_FALSE(stateShown.empty());
    // The last change is the one compared, so clearing the text at the start of a write does not
    // disturb the check. The call returns 500 ms after this moment.
    EXPECT_EQ(stateShown.back(),
              std::make_pair(qint64(300), QStringLiteral(" 02 06 00 74 00 3C C9 F2")));
    EXPECT_TRUE(Acknowledges(WriteRegister{2, 116, 60}, result.reply));
    EXPECT_EQ(status.front(), LinkStatus::Image::Yellow);
    EXPECT_EQ(status.requests(), 0) << "a write is a plain transaction";
}

TEST_F(Writes, CoilWriteShowsTheReplyAndReturnsAt200ms) {
    port.forceOpen();
    echo();
    ModbusSetCoil(engine, 2, 8, true);
    EXPECT_EQ(clock.nowMs(), 200);
    ASSERT_FALSE(stateShown.empty());
    // Unlike a register write, a coil write shows its reply and returns at the same virtual time.
    EXPECT_EQ(stateShown.back(),
              std::make_pair(qint64(200), QStringLiteral(" 02 05 00 08 FF 00 0D CB")));
}

TEST_F(Writes, MultipleWriteReturnsTheReplyTextAndLeavesTxtStateToTheCaller) {
    port.forceOpen();
    echo();
    // Without an old text, an empty one at the end could not tell cleared from never touched.
    status.setState(QStringLiteral("old"));
    const RequestOutcome outcome = ModbusSetRegs(engine, 2, 0x79, {0});
    EXPECT_EQ(clock.nowMs(), 200);
    // 02 10 00 79 00 01: station 2 wrote 1 register at 0x79
    EXPECT_EQ(ShowHex(outcome.reply), QStringLiteral(" 02 10 00 79 00 01 D0 23"));
    EXPECT_EQ(status.state(), QString()) << "emptied at the start, not filled";
    EXPECT_TRUE(Acknowledges(WriteRegisters{2, 0x79, Hex("0000")}, outcome.reply));
    EXPECT_EQ(outcome.checked.kind, CheckedReply::Kind::Echo) << "checked once, by the engine";
    EXPECT_EQ(status.command(), QStringLiteral("02 10 00 79 00 01 02 00 00 B9 09 "));
}

// The port stays closed, so each write must report that nothing was sent and still clear the old
// texts. The clock standing at 0 proves that no reply time was waited out.
TEST_F(Writes, ClosedPortSendsNothingAndLeavesTheTextsEmpty) {
    status.setCommand(QStringLiteral("old"));
    status.setState(QStringLiteral("old"));
    EXPECT_FALSE(ModbusSetReg(engine, 2, 116, 60).sent);
    EXPECT_FALSE(ModbusSetCoil(engine, 2, 8, true).sent);
    EXPECT_FALSE(ModbusSetRegs(engine, 2, 0x79, {0}).sent);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(status.command(), QString());
    EXPECT_EQ(status.state(), QString());
    EXPECT_EQ(clock.nowMs(), 0);
}

TEST_F(Writes, ExceptionReplyIsShownOnlyAndIsNoEcho) {
    port.forceOpen();
    // 02 86 02: station 2, function 6 refused, illegal data address
    port.replyWith(Hex("02860204E0D6"));
    const RequestOutcome result = ModbusSetReg(engine, 2, 0x0A02, 4);
    EXPECT_EQ(status.state(), QStringLiteral(" 02 86 02 04 E0 D6"));
    EXPECT_FALSE(Acknowledges(WriteRegister{2, 0x0A02, 4}, result.reply));
    EXPECT_EQ(clock.nowMs(), 800) << "the write still counts as done";
}

TEST_F(Writes, EchoMustMatchTheRequestByteForByte) {
    const QByteArray head = WriteRegister{2, 116, 60}.head();
    EXPECT_TRUE(Acknowledges(head, WithCrc(head)));
    EXPECT_FALSE(Acknowledges(head, QByteArray()));
    EXPECT_FALSE(Acknowledges(head, WithCrc(head).left(7)));              // short
    EXPECT_FALSE(Acknowledges(head, WriteRegister{2, 116, 61}.frame()));  // other value
    // Byte 7 is the second CRC byte. The six bytes before the CRC still match the request, so the
    // CRC check alone can reject this echo.
    QByteArray badCrc = WithCrc(head);
    badCrc[7] = char(badCrc[7] ^ 1);
    EXPECT_FALSE(Acknowledges(head, badCrc));
}

// A block the byte count of function 16 cannot describe: none, more than 127 registers, or
// half a register. The count no longer travels beside the data, so it cannot disagree.
class RefusedBlocks : public Writes, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedBlocks, AreNeverSent) {
    port.forceOpen();
    const RequestOutcome outcome =
        engine.transact(WriteRegisters{2, 0x79, QByteArray(GetParam(), '\0')}, SetRegsSpec());
    EXPECT_FALSE(outcome.sent);
    // An odd byte count cannot be built from whole registers, so 3 is tried on the raw request
    // alone. 0 and 256 also go through ModbusSetRegs, as 0 and 128 registers.
    if (GetParam() % 2 == 0) {
        const std::vector<std::uint16_t> values(std::size_t(GetParam() / 2));
        EXPECT_FALSE(ModbusSetRegs(engine, 2, 0x79, values).sent);
    }
    EXPECT_TRUE(port.sent().empty());
}

// 256 bytes are 128 registers, the first count whose byte total no longer fits into one byte.
INSTANTIATE_TEST_SUITE_P(Limits, RefusedBlocks, ::testing::Values(0, 256, 3));

TEST_F(Writes, LargestBlockOf127RegistersGoesOut) {
    port.forceOpen();
    ModbusSetRegs(engine, 2, 0, std::vector<std::uint16_t>(127, 0x0101));
    ASSERT_EQ(port.sent().size(), 1u);
    // Nine bytes surround the data: station, function, two of start, two of count, the byte count
    // and two of CRC.
    EXPECT_EQ(port.sent()[0].size(), 9 + 254);
    // Where char is signed, 254 would read as -2 without the cast.
    EXPECT_EQ(std::uint8_t(port.sent()[0][6]), 254);
}

}  // namespace
