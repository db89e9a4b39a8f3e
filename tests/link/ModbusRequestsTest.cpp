/*
 * Holds Modbus requests to known frames byte by byte, and the verdict on a reply to the request it
 * answers. The golden and reply tables call the code under test while their rows are made, so
 * those test bodies only compare stored results; the block limits build their write in the body.
 * The CRCs stand written out in the hex and are not computed here, so a wrong checksum cannot
 * agree with itself.
 */
#include "Hex.h"
#include "ModbusRequests.h"
#include "ReplyCheck.h"

#include <gtest/gtest.h>

namespace {

using Kind = CheckedReply::Kind;

struct GoldenRequest {
    const char* what;
    QByteArray head;
    QByteArray frame;
    const char* hex;
};

// googletest finds this by argument-dependent lookup; without it a failure would dump the raw
// bytes of the struct, pointers included.
void PrintTo(const GoldenRequest& golden, std::ostream* os) {
    *os << golden.what;
}

// Takes any request type with head() and frame() and keeps the results as bytes, so one parameter
// type serves reads and writes alike.
template <typename Request>
GoldenRequest Golden(const char* what, const Request& request, const char* hex) {
    return {what, request.head(), request.frame(), hex};
}

class RequestValues : public ::testing::TestWithParam<GoldenRequest> {};

TEST_P(RequestValues, GoOutAsTheRecordersExamplesWithTheHeadBeforeTheCrc) {
    const GoldenRequest& golden = GetParam();
    // Both sides pass through the same spaced upper-case hex, so the case of the golden text does
    // not matter and a failure prints readable bytes.
    EXPECT_EQ(golden.frame.toHex(' ').toUpper(), Hex(golden.hex).toHex(' ').toUpper());
    // The head is the frame less its two CRC bytes: 02030000001445F6 leaves 020300000014.
    EXPECT_EQ(golden.head, Hex(golden.hex).chopped(2));
}

INSTANTIATE_TEST_SUITE_P(
    Golden, RequestValues,
    ::testing::Values(
        // 02 03 00 00 00 14: station 2, read 20 holding registers from 0 (the real-time read)
        Golden("real-time read", ReadHoldingRegisters(2, 0, 20), "02030000001445F6"),
        Golden("sensor type of point 1", ReadHoldingRegisters(2, 0x18, 1), "020300180001043E"),
        Golden("clock, 4 registers from 0x75", ReadHoldingRegisters(2, 0x75, 4),
               "02030075000455E0"),
        // 02 04 00 5C 00 17: record 5 of 20 values, 23 input registers from 92
        Golden("record 5", ReadInputRegisters(2, 0x5C, 23), "0204005C00177025"),
        Golden("record 1", ReadInputRegisters(2, 0, 23), "020400000017B037"),
        // 15 04 00 FF 00 FF: the page's read with the function its box names
        Golden("read with a named function", RegisterRead{21, 4, 255, 255}, "150400FF00FF836E"),
        // 02 06 00 74 00 3C: register 0x74 (record interval) := 60
        Golden("record interval := 60", WriteRegister{2, 0x74, 60}, "02060074003CC9F2"),
        Golden("baud code 2 -> 4: register 0A02 := 4", WriteRegister{2, 0x0A02, 4},
               "02060A0200042A22"),
        Golden("year register 0081 := 20 2C", WriteRegister{2, 0x81, 0x202C}, "02060081202CC1CC"),
        // 02 05 00 08 FF 00: coil 8 on; 00 00 switches it off
        Golden("coil 8 on", WriteCoil{2, 8, true}, "02050008FF000DCB"),
        Golden("coil 8 off", WriteCoil{2, 8, false}, "0205000800004C3B"),
        Golden("coil 6 on (update data lengths)", WriteCoil{2, 6, true}, "02050006FF006C08"),
        // 02 10 00 79 00 01 02 00 00: one register at 0x79 (record count) := 0, 11 bytes
        Golden("record count := 0", WriteRegisters{2, 0x79, Hex("0000")}, "021000790001020000B909"),
        // 02 10 00 7A 00 02 04 ...: two registers at 0x7A (record pointer) := 0, 0, 13 bytes
        Golden("record pointer := 0, 0", WriteRegisters{2, 0x7A, Hex("00000000")},
               "0210007A000204000000007BB0")));

// The size is that of the data in bytes, not a count of registers: 254 bytes are 127 registers.
struct Block {
    const char* what;
    int bytes;
    bool valid;
};

class WriteRegistersBlocks : public ::testing::TestWithParam<Block> {};

TEST_P(WriteRegistersBlocks, AreWholeRegistersOfOneTo127OrNoFrameAtAll) {
    const WriteRegisters write{2, 0, QByteArray(GetParam().bytes, '\x01')};
    EXPECT_EQ(write.valid(), GetParam().valid) << GetParam().what;
    if (GetParam().valid) {
        // Nine bytes surround the data: station, function, two of start, two of count, the byte
        // count and two of CRC. One register therefore makes 11.
        EXPECT_EQ(write.frame().size(), 9 + GetParam().bytes) << GetParam().what;
        // Where char is signed, 254 would read as -2 without the cast.
        EXPECT_EQ(std::uint8_t(write.head()[6]), GetParam().bytes) << "the byte count 2N";
        // The count goes high byte first, and with at most 127 registers that byte is 0.
        EXPECT_EQ(write.head().mid(4, 2), QByteArray(1, '\0') + char(write.count()));
    } else {
        // A refused block gives empty bytes from both calls, not a block cut or padded to fit.
        EXPECT_TRUE(write.head().isEmpty()) << GetParam().what;
        EXPECT_TRUE(write.frame().isEmpty()) << GetParam().what;
    }
}

// The byte count is a single byte: 127 registers make 254, which fits, while 128 make 256, which
// does not. An odd length cannot be split into registers of two bytes.
INSTANTIATE_TEST_SUITE_P(Limits, WriteRegistersBlocks,
                         ::testing::Values(Block{"0 registers", 0, false},
                                           Block{"1 register", 2, true},
                                           Block{"127 registers", 254, true},
                                           Block{"128 registers overflow 2N", 256, false},
                                           Block{"half a register", 3, false}));

// The reply is already judged when the row is built; the last two fields are the verdict and the
// register bytes, in hex, that it should hold.
struct AnswerCase {
    const char* what;
    CheckedReply checked;
    Kind kind;
    const char* data;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.what;
}

class RepliesToRequestValues : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RepliesToRequestValues, AreJudgedAgainstTheRequestSent) {
    EXPECT_EQ(GetParam().checked.kind, GetParam().kind) << GetParam().what;
    EXPECT_EQ(GetParam().checked.data, Hex(GetParam().data)) << GetParam().what;
}

// In the coil row the request says FF 00 and the reply 00 00 for the same coil, hence WrongEcho.
// In the last row the reply would suit a write of one register at 0x79, but the request has no
// data and so no frame, and NotARequest is expected whatever came back.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RepliesToRequestValues,
    ::testing::Values(
        // 02 03 02 00 05: station 2, function 3, two bytes, register 5
        AnswerCase{"holding read",
                   CheckReply(ReadHoldingRegisters(2, 0x79, 1), Hex("02030200053C47")),
                   Kind::Registers, "0005"},
        AnswerCase{"a function-3 reply to an input read",
                   CheckReply(ReadInputRegisters(2, 0x79, 1), Hex("02030200053C47")),
                   Kind::OtherFunction, ""},
        AnswerCase{"register echo",
                   CheckReply(WriteRegister{2, 0x74, 200}, Hex("0206007400C8C875")), Kind::Echo,
                   ""},
        AnswerCase{"coil echo off for on",
                   CheckReply(WriteCoil{2, 3, true}, Hex("0205000300003DF9")), Kind::WrongEcho, ""},
        // 02 10 00 79 00 01: the multiple write acknowledged with start and count
        AnswerCase{"multiple-write echo",
                   CheckReply(WriteRegisters{2, 0x79, Hex("0000")}, Hex("021000790001D023")),
                   Kind::Echo, ""},
        AnswerCase{"refused block",
                   CheckReply(WriteRegisters{2, 0x79, QByteArray()}, Hex("021000790001D023")),
                   Kind::NotARequest, ""}));

}  // namespace
