#include "Hex.h"
#include "ReplyCheck.h"
#include "ReplyTexts.h"

#include <gtest/gtest.h>

namespace {

using Kind = CheckedReply::Kind;

struct ReplyCase {
    const char* what;
    const char* request;
    const char* reply;
    Kind kind;
    const char* data;  // the registers of a read reply, as hex
    int exceptionCode;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.what;
}

class ReplyAgainstRequest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyAgainstRequest, IsJudgedByItsStationFunctionCountCrcAndLength) {
    const ReplyCase& c = GetParam();
    const CheckedReply checked = CheckReply(Hex(c.request), Hex(c.reply));
    EXPECT_EQ(checked.kind, c.kind);
    EXPECT_EQ(checked.data, Hex(c.data));
    EXPECT_EQ(checked.exceptionCode, c.exceptionCode);
    EXPECT_EQ(checked.answered(), ReasonText(checked).isEmpty());
}

// 02 03 00 79 00 01: station 2, read one register from 0x79 (the record count).
constexpr const char* kReadCount = "02030079000155E0";
// 02 06 00 74 00 C8: station 2, write 200 into register 0x74 (the record interval).
constexpr const char* kWriteInterval = "0206007400C8C875";
// 02 10 00 79 00 01 02 00 00: station 2, write one register from 0x79 with 0.
constexpr const char* kWriteRegisters = "021000790001020000B909";
// 02 05 00 03 FF 00: station 2, coil 3 on.
constexpr const char* kCoilOn = "02050003FF007C09";

INSTANTIATE_TEST_SUITE_P(
    Golden, ReplyAgainstRequest,
    ::testing::Values(
        // 02 03 02 00 05: station 2, function 3, two bytes, register 5.
        ReplyCase{"read reply", kReadCount, "02030200053C47", Kind::Registers, "0005", 0},
        // The request's head without its CRC judges the same.
        ReplyCase{"read reply to the head", "020300790001", "02030200053C47", Kind::Registers,
                  "0005", 0},
        ReplyCase{"nothing", kReadCount, "", Kind::NoReply, "", 0},
        ReplyCase{"one byte", kReadCount, "02", Kind::Short, "", 0},
        ReplyCase{"head of a read reply", kReadCount, "020302", Kind::Short, "", 0},
        ReplyCase{"read reply without its CRC", kReadCount, "0203020005", Kind::Short, "", 0},
        ReplyCase{"read reply, CRC wrong", kReadCount, "02030200053C48", Kind::CrcWrong, "", 0},
        // 15 03 02 00 05: station 21 answers a request to station 2.
        ReplyCase{"wrong station", kReadCount, "15030200054844", Kind::OtherStation, "", 0},
        // 02 04 02 00 05: an input-register reply to a holding-register read.
        ReplyCase{"wrong function", kReadCount, "02040200053D33", Kind::OtherFunction, "", 0},
        // 02 03 04 00 05 00 06: two registers where one was asked.
        ReplyCase{"wrong count", kReadCount, "020304000500065930", Kind::WrongCount, "", 0},
        ReplyCase{"extra bytes", kReadCount, "02030200053C4700", Kind::ExtraBytes, "", 0},
        ReplyCase{"two replies in one", kReadCount, "02030200053C4702030200053C47",
                  Kind::ExtraBytes, "", 0},
        // 02 83 02: exception 2, illegal data address.
        ReplyCase{"exception", kReadCount, "02830230F1", Kind::Exception, "", 2},
        ReplyCase{"exception, CRC wrong", kReadCount, "02830230F2", Kind::CrcWrong, "", 0},
        ReplyCase{"exception cut short", kReadCount, "028302", Kind::Short, "", 0},
        // 02 06 00 74 00 C8: the write acknowledged with its own six bytes.
        ReplyCase{"write echo", kWriteInterval, "0206007400C8C875", Kind::Echo, "", 0},
        // 02 06 00 74 00 C9: an echo of 201 for a write of 200.
        ReplyCase{"wrong echo", kWriteInterval, "0206007400C909B5", Kind::WrongEcho, "", 0},
        ReplyCase{"write echo cut short", kWriteInterval, "020604D263", Kind::Short, "", 0},
        ReplyCase{"write echo, CRC wrong", kWriteInterval, "0206007400C8C876", Kind::CrcWrong, "",
                  0},
        ReplyCase{"write echo with extra bytes", kWriteInterval, "0206007400C8C87500",
                  Kind::ExtraBytes, "", 0},
        // 02 10 00 79 00 01: the multiple write acknowledged with start and count.
        ReplyCase{"multiple-write echo", kWriteRegisters, "021000790001D023", Kind::Echo, "", 0},
        // 02 10 00 79 00 02: the count acknowledged is not the count written.
        ReplyCase{"multiple-write echo, wrong count", kWriteRegisters, "0210007900029022",
                  Kind::WrongEcho, "", 0},
        ReplyCase{"coil echo", kCoilOn, "02050003FF007C09", Kind::Echo, "", 0},
        // 02 05 00 03 00 00: the coil acknowledged off where on was written.
        ReplyCase{"coil echo, wrong value", kCoilOn, "0205000300003DF9", Kind::WrongEcho, "", 0},
        ReplyCase{"a request the recorder does not answer", "0201000000010000", "02010100",
                  Kind::NotARequest, "", 0}));

class PduAgainstRequest : public ::testing::TestWithParam<ReplyCase> {};

// A Modbus TCP gateway's framing guards what it hands over: the station and PDU come without
// a CRC, two bytes shorter, and a CRC left on would be two bytes more than the reply.
TEST_P(PduAgainstRequest, IsJudgedByTheSameRulesWithoutACrc) {
    const ReplyCase& c = GetParam();
    const CheckedReply checked = CheckReply(Hex(c.request), Hex(c.reply), FrameCheck::Line);
    EXPECT_EQ(checked.kind, c.kind);
    EXPECT_EQ(checked.data, Hex(c.data));
    EXPECT_EQ(checked.exceptionCode, c.exceptionCode);
    EXPECT_EQ(checked.intact, Hex(c.reply).size() >= 2);
}

INSTANTIATE_TEST_SUITE_P(
    Gateway, PduAgainstRequest,
    ::testing::Values(
        // 02 03 02 00 05: station 2, function 3, two bytes, register 5; no CRC.
        ReplyCase{"read reply", "020300790001", "0203020005", Kind::Registers, "0005", 0},
        ReplyCase{"read reply with a CRC left on", "020300790001", "02030200053C47",
                  Kind::ExtraBytes, "", 0},
        ReplyCase{"half a read reply", "020300790001", "020302", Kind::Short, "", 0},
        ReplyCase{"wrong count", "020300790001", "02030400050006", Kind::WrongCount, "", 0},
        ReplyCase{"wrong station", "020300790001", "1503020005", Kind::OtherStation, "", 0},
        // 02 83 02: exception 2 in its three bytes.
        ReplyCase{"exception", "020300790001", "028302", Kind::Exception, "", 2},
        ReplyCase{"write echo", "0206007400C8", "0206007400C8", Kind::Echo, "", 0},
        ReplyCase{"wrong echo", "0206007400C8", "0206007400C9", Kind::WrongEcho, "", 0},
        // 02 10 00 79 00 01: one register written from 0x79, acknowledged in six bytes.
        ReplyCase{"multiple-write echo", "021000790001020000", "021000790001", Kind::Echo, "", 0},
        ReplyCase{"nothing", "020300790001", "", Kind::NoReply, "", 0}));

TEST(CheckedReply, IsIntactOnlyWhenItsCrcHoldsOverAllItsBytes) {
    EXPECT_TRUE(CheckReply(Hex(kReadCount), Hex("02030200053C47")).intact);
    EXPECT_FALSE(CheckReply(Hex(kReadCount), Hex("02030200053C48")).intact);
    EXPECT_FALSE(CheckReply(Hex(kReadCount), Hex("02030200053C4701")).intact) << "extra bytes";
    EXPECT_TRUE(CheckReply(Hex(kReadCount), Hex("02030400050006"
                                                "5930"))
                    .intact)
        << "whole, whatever it answers";
}

TEST(CheckedReply, RegisterAtReadsHighByteFirstAndZeroBeyondTheData) {
    // 02 03 04 80 00 00 06: station 2, two registers, 0x8000 and 6.
    const CheckedReply checked = CheckReply(Hex("020300790002"), Hex("0203048000000660F1"));
    ASSERT_EQ(checked.kind, Kind::Registers) << ReasonText(checked).toStdString();
    EXPECT_EQ(checked.registerAt(0), 0x8000);
    EXPECT_EQ(checked.registerAt(1), 6);
    EXPECT_EQ(checked.registerAt(2), 0);
}

struct ValueCase {
    std::uint16_t raw;
    int value;
};

class RegisterValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RegisterValues, AreNegativeAboveFortyThousandAndZeroWithoutASensor) {
    EXPECT_EQ(RegisterValue(GetParam().raw), GetParam().value) << GetParam().raw;
}

INSTANTIATE_TEST_SUITE_P(Values, RegisterValues,
                         ::testing::Values(ValueCase{0, 0}, ValueCase{2500, 2500},
                                           ValueCase{32768, 32768},  // the threshold is 40000
                                           ValueCase{40000, 40000}, ValueCase{40001, -25535},
                                           ValueCase{65534, -2}, ValueCase{65535, 0}));

struct AlikeCase {
    const char* what;
    const char* request;
    const char* other;
    bool alike;
};

class RequestsAlike : public ::testing::TestWithParam<AlikeCase> {};

TEST_P(RequestsAlike, WhenOnesWholeReplyPassesForTheOthers) {
    EXPECT_EQ(RepliesAlike(Hex(GetParam().request), Hex(GetParam().other)), GetParam().alike)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Pairs, RequestsAlike,
                         ::testing::Values(
                             // 02 04 00 00 00 17 and 02 04 00 17 00 17: two records of 23 registers
                             AlikeCase{"two records", "020400000017", "020400170017", true},
                             AlikeCase{"another station", "020400000017", "030400170017", false},
                             AlikeCase{"another count", "020300790001", "020300790002", false},
                             AlikeCase{"another function", "020300000014", "020400000014", false},
                             AlikeCase{"the same write", "0206007400C8", "0206007400C8", true},
                             AlikeCase{"another value written", "0206007400C8", "0206007400C9",
                                       false}));

}  // namespace
