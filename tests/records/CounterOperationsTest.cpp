/*
 * Checks reading the record count and setting it to zero as single requests, on an engine over a
 * fake port. A test sets the reply first, calls the operation for station 2, then looks at the
 * verdict on the reply and, for the zero write, at the bytes sent. A reply that fails the check
 * gives no values, and a closed port gives a request marked as not sent.
 */
#include "CounterOperations.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using Kind = CheckedReply::Kind;

class CounterOperations : public ::testing::Test, public EngineOnAFakePort {
protected:
    void SetUp() override { port.forceOpen(); }
};

struct CountCase {
    const char* what;
    QByteArray reply;  ///< empty: silence
    Kind kind;
    int exceptionCode;
    std::vector<std::uint16_t> values;
};

class RecordCount : public CounterOperations, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RecordCount, GivesTheCountOnlyFromAWholeReply) {
    if (GetParam().reply.isEmpty()) {
        port.silent();
    } else {
        port.replyWith(GetParam().reply);
    }
    const RegistersRead read = ReadRecordCount(engine, 2);
    // True for silence as well: it tells whether the request left, and the kind tells what came
    // back.
    EXPECT_TRUE(read.request.sent);
    EXPECT_EQ(read.request.address, 0x79);
    EXPECT_EQ(read.request.checked.kind, GetParam().kind);
    EXPECT_EQ(read.request.checked.exceptionCode, GetParam().exceptionCode);
    EXPECT_EQ(read.values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCount,
    ::testing::Values(
        // 02 03 02 01 2C: 300 records
        CountCase{"Registers", WithCrc(Hex("020302012C")), Kind::Registers, 0, {300}},
        CountCase{"Silence", QByteArray(), Kind::NoReply, 0, {}},
        // 02 83 04: exception 4
        CountCase{"Exception", WithCrc(Hex("028304")), Kind::Exception, 4, {}},
        // 02 03 02 01 2C with its CRC garbled
        CountCase{"CrcWrong", Hex("020302012C0000"), Kind::CrcWrong, 0, {}},
        // 02 03 04 ...: two registers where one was asked
        CountCase{"WrongCount", WithCrc(Hex("020304012C0000")), Kind::WrongCount, 0, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CounterOperations, ZeroCountShowsTheEchoAndIsConfirmedOnlyByIt) {
    // 02 10 00 79 00 01: one register from 0079 written
    port.replyWith(WithCrc(Hex("021000790001")));
    const ZeroWrite zero = ZeroRecordCount(engine, 2);
    EXPECT_TRUE(zero.request.ok());
    EXPECT_EQ(zero.shown, ShowHex(WithCrc(Hex("021000790001"))));
    // 02 10 00 79 00 01 02 00 00: register 0079 := 0
    EXPECT_EQ(port.sent().back(), WithCrc(Hex("021000790001020000")));

    // 02 10 00 7A 00 01: the echo of another write
    port.replyWith(WithCrc(Hex("0210007A0001")));
    // This echo is well formed and its CRC is right, but it names register 007A instead of 0079,
    // so it must not confirm the write.
    EXPECT_EQ(ZeroRecordCount(engine, 2).request.checked.kind, Kind::WrongEcho);

    port.close();
    const ZeroWrite unsent = ZeroRecordCount(engine, 2);
    EXPECT_FALSE(unsent.request.sent);
    // Nothing was received, so there is no echo to show; the text of the earlier write must not
    // come back.
    EXPECT_EQ(unsent.shown, QString());
}

}  // namespace
