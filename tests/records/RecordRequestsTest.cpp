/*
 * Checks the record protocol without a port or a controller, from the request bytes to the text
 * shown. Requests are compared with known frames, box texts are held to what the register space
 * can address, and replies are checked against the request they answer. Only a reply that passes
 * becomes a record, whose piece of text must match its data bytes exactly. Most tests are tables
 * in which a case carries its input and the expected verdict.
 */
#include "Frames.h"
#include "Hex.h"
#include "RecordBoxReadings.h"
#include "RecordFakes.h"
#include "RecordLayout.h"
#include "RecordRequests.h"
#include "RecordTextSource.h"
#include "RecorderMap.h"
#include "ReplyCheck.h"

#include <gtest/gtest.h>

using namespace RecordRequests;

namespace {

struct GoldenRequest {
    const char* what;
    QByteArray head;
    const char* hex;
};

class RecordFrames : public ::testing::TestWithParam<GoldenRequest> {};

TEST_P(RecordFrames, MatchTheRecordersExamples) {
    // Both sides are turned into spaced upper-case hex, so a failure prints readable bytes. The
    // last two are the CRC that WithCrc adds to the head.
    EXPECT_EQ(WithCrc(GetParam().head).toHex(' ').toUpper(),
              Hex(GetParam().hex).toHex(' ').toUpper())
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Golden, RecordFrames,
    ::testing::Values(
        GoldenRequest{"record count, register 0079",
                      ReadHoldingRegisters(2, RecorderMap::kRecordCount, 1).head(),
                      "02030079000155E0"},
        GoldenRequest{"storage monitor, 007C and 007D",
                      ReadHoldingRegisters(2, RecorderMap::kStorageMonitor, 2).head(),
                      "0203007C000205E0"},
        GoldenRequest{"sensor total, register 0088",
                      ReadHoldingRegisters(2, RecorderMap::kSensorTotal, 1).head(),
                      "0203008800010413"},
        // 02 04 00 5C 00 17: record 5 of 20 values, 23 input registers from 92
        GoldenRequest{"record 5", RecordRequest(2, RecordLayout::StartRegister(5, 20), 20).head(),
                      "0204005C00177025"},
        GoldenRequest{"record 1", RecordRequest(2, RecordLayout::StartRegister(1, 20), 20).head(),
                      "020400000017B037"},
        GoldenRequest{"record 2", RecordRequest(2, RecordLayout::StartRegister(2, 20), 20).head(),
                      "0204001700170033"},
        GoldenRequest{"record 3", RecordRequest(2, RecordLayout::StartRegister(3, 20), 20).head(),
                      "0204002E0017D03E"}));

TEST(RecordLayout, TheLastRecordThatCanBeAddressedEndsInsideTheRegisterSpace) {
    // A record of 20 values takes 23 registers, and 65536 / 23 leaves room for 2849 whole ones.
    // The last starts at 2848 * 23 = 65504 and ends at 65526.
    EXPECT_EQ(RecordLayout::MaxRecords(20), 2849);
    EXPECT_LE(RecordLayout::StartRegister(2849, 20) + 23, 65536);
    EXPECT_GT(RecordLayout::StartRegister(2850, 20) + 23, 65536) << "65527 + 23 runs past the end";
    EXPECT_EQ(RecordLayout::MaxRecords(RecordLayout::kMaxSensors), 524);  // 125 registers each
}

struct BoxCase {
    const char* what;
    BoxNumber number;
    bool ok;
    // Compared only when ok is true; the refused cases just fill it with 0.
    qint64 value;
};

class RecordBoxLimits : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RecordBoxLimits, TakeOnlyWhatCanBeAddressedAndNameTheBoxOtherwise) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(c.number.ok(), c.ok) << c.what;
    if (c.ok) {
        EXPECT_EQ(c.number.value(), c.value) << c.what;
    } else {
        EXPECT_FALSE(c.number.problem().isEmpty()) << c.what;
    }
}

// The limits depend on the record's length. With 122 values it has 6 + 244 = 250 bytes, or 125
// registers, the most one Modbus read may ask for; 123 values would need 126. At 125 registers
// each only 524 records can be addressed, so a count of 600 is refused here though it would pass
// with 20 values.
INSTANTIATE_TEST_SUITE_P(
    Limits, RecordBoxLimits,
    ::testing::Values(
        BoxCase{"count 0", RecordBoxReadings::Count("0", 20), true, 0},
        BoxCase{"count 2849", RecordBoxReadings::Count("2849", 20), true, 2849},
        BoxCase{"count 2850", RecordBoxReadings::Count("2850", 20), false, 0},
        BoxCase{"count -1", RecordBoxReadings::Count("-1", 20), false, 0},
        BoxCase{"count 3.7, whole part", RecordBoxReadings::Count("3.7", 20), true, 3},
        BoxCase{"count 600 of 122 values", RecordBoxReadings::Count("600", 122), false, 0},
        BoxCase{"record 0", RecordBoxReadings::Number("0", 20), false, 0},
        BoxCase{"record 2849", RecordBoxReadings::Number("2849", 20), true, 2849},
        BoxCase{"record 2850", RecordBoxReadings::Number("2850", 20), false, 0},
        BoxCase{"record abc", RecordBoxReadings::Number("abc", 20), false, 0},
        BoxCase{"sensors 122", RecordBoxReadings::Sensors("122"), true, 122},
        BoxCase{"sensors 123, record too long for one request", RecordBoxReadings::Sensors("123"),
                false, 0},
        BoxCase{"sensors 0", RecordBoxReadings::Sensors("0"), false, 0},
        BoxCase{"station 256", RecordBoxReadings::Station("256"), false, 0}));

TEST(RecordBoxLimits, RefusalNamesTheBoxTheUserSees) {
    EXPECT_TRUE(RecordBoxReadings::Count("3000", 20).problem().contains(QStringLiteral("条数")));
    EXPECT_TRUE(RecordBoxReadings::Count("3000", 20).problem().contains(QStringLiteral("2849")));
    EXPECT_TRUE(
        RecordBoxReadings::Number("x", 20).problem().contains(QStringLiteral("正在读取第")));
    EXPECT_TRUE(RecordBoxReadings::Sensors("200").problem().contains(QStringLiteral("传感器总数")));
}

// The reply to one kind of read and what may be taken from it.
struct ReplyCase {
    const char* what;
    QByteArray reply;
    bool whole;
};

class CountReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(CountReplies, GiveDataOnlyWhenWholeAndOfTheirKind) {
    // The request sets what counts as whole: station 2, function 3 and one register, so two data
    // bytes.
    const CheckedReply checked =
        CheckReply(ReadHoldingRegisters(2, RecorderMap::kRecordCount, 1), GetParam().reply);
    EXPECT_EQ(checked.kind == CheckedReply::Kind::Registers, GetParam().whole) << GetParam().what;
}

// Apart from the bad CRC, the cut and the empty reply, the faulty cases carry a right CRC, so the
// check of the named part has to catch them. The wrong byte count agrees with its own four data
// bytes but not with the one register asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, CountReplies,
    ::testing::Values(
        // 02 03 02 01 2C: station 2, function 3, two bytes, 300
        ReplyCase{"good", WithCrc(Hex("0203 02 012C")), true},
        ReplyCase{"bad CRC", Hex("0203 02 012C 0000"), false},
        ReplyCase{"short", WithCrc(Hex("0203 02 012C")).left(6), false},
        // 02 83 02: exception 2 to function 3; its CRC would have been read as the count
        ReplyCase{"exception", WithCrc(Hex("0283 02")), false},
        ReplyCase{"wrong station", WithCrc(Hex("0303 02 012C")), false},
        ReplyCase{"wrong byte count", WithCrc(Hex("0203 04 012C 0000")), false},
        ReplyCase{"wrong function", WithCrc(Hex("0204 02 012C")), false},
        ReplyCase{"nothing", QByteArray(), false}));

QByteArray RecordReply(int number) {
    // The head is station 2, function 4 and 2E, the 46 data bytes that follow.
    return WithCrc(Hex("02042E") + FakeRecorder::RecordData(number));
}

TEST(RecordPiece, IsABlankAndTwoUpperCaseDigitsForEveryDataByte) {
    // A Modbus read reply does not say which registers it holds. The record number therefore comes
    // from the argument 5, although the request here starts at register 0.
    const auto record = RecordOf(CheckReply(RecordRequest(2, 0, 20), RecordReply(5)), 5, 20);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number, 5);
    const QString piece = RecordPiece(*record);
    // 46 data bytes at three characters each, a blank and two digits.
    EXPECT_EQ(piece.size(), 138);
    EXPECT_TRUE(piece.startsWith(QStringLiteral(" 5B 26 12 05 09 05 01 F4 01 F5")))
        << piece.toStdString();
    EXPECT_FALSE(piece.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(piece, ShowModbusDateHex(RecordReply(5)));
}

TEST(RecordText, IsOfTheRecordsOnlyWhileItHoldsJustTheirPieces) {
    std::vector<Record> records;
    for (int n = 1; n <= 3; ++n)
        records.push_back(*RecordOf(CheckReply(RecordRequest(2, 0, 20), RecordReply(n)), n, 20));
    const QString text =
        RecordPiece(records[0]) + RecordPiece(records[1]) + RecordPiece(records[2]);
    EXPECT_TRUE(IsRecordTextOf(text, records));
    EXPECT_TRUE(IsRecordTextOf(QString(), {}));
    // 5B 26 12 05 09 01 ...: the minute of record 1 edited from 01 to 02, in either case.
    QString edited = text;
    // Byte i takes characters 3 * i to 3 * i + 2, the blank first. The minute is byte 5, so its
    // second digit is character 17.
    edited[17] = QLatin1Char('2');
    EXPECT_FALSE(IsRecordTextOf(edited, records));
    EXPECT_FALSE(IsRecordTextOf(text.toLower(), records));
    EXPECT_FALSE(IsRecordTextOf(text + QLatin1Char(' '), records));
    EXPECT_FALSE(IsRecordTextOf(text.chopped(3), records));
    // The same pieces in another order are refused too, as is a text with one piece more than the
    // records given.
    EXPECT_FALSE(IsRecordTextOf(
        RecordPiece(records[1]) + RecordPiece(records[0]) + RecordPiece(records[2]), records));
    EXPECT_FALSE(IsRecordTextOf(text, {records[0], records[1]}));
}

class RecordReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(RecordReplies, AreAcceptedOnlyWhole) {
    EXPECT_EQ(RecordOf(CheckReply(RecordRequest(2, 0, 20), GetParam().reply), 1, 20).has_value(),
              GetParam().whole)
        << GetParam().what;
}

QByteArray Spoiled(QByteArray reply) {
    // Flipping one bit of the last byte makes the CRC wrong whatever it was, and the data stays
    // whole. The reply must not be empty; it is taken by value, so the caller's bytes do not
    // change.
    reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0x01);
    return reply;
}

// The wrong byte count is consistent in itself, 2C for 44 bytes, but the request asked for 46. In
// the last case 00 replaces the marker 5B, and length and CRC are right, so only the look at the
// data itself can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordReplies,
    ::testing::Values(
        ReplyCase{"good", RecordReply(1), true},
        ReplyCase{"bad CRC", Spoiled(RecordReply(1)), false},
        ReplyCase{"short", RecordReply(1).left(30), false},
        // 02 84 02: exception 2 to function 4
        ReplyCase{"exception", WithCrc(Hex("028402")), false},
        ReplyCase{"wrong station", WithCrc(Hex("03042E") + FakeRecorder::RecordData(1)), false},
        ReplyCase{"wrong byte count", WithCrc(Hex("02042C") + FakeRecorder::RecordData(1).left(44)),
                  false},
        ReplyCase{"no record marker", WithCrc(Hex("02042E00") + FakeRecorder::RecordData(1).mid(1)),
                  false}));

TEST(ShowModbusDateHex, IsEmptyBelowSixBytes) {
    // Three bytes in front and two of CRC are left out of the text. The exception reply has just
    // those five bytes and gives nothing; the seven-byte reply below leaves two to show.
    EXPECT_EQ(ShowModbusDateHex(WithCrc(Hex("028402"))), QString());
    // 02 04 02 5B 26 + CRC: the two data bytes between the count and the CRC
    EXPECT_EQ(ShowModbusDateHex(WithCrc(Hex("0204025B26"))), QStringLiteral(" 5B 26"));
}

}  // namespace
