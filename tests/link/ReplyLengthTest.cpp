/*
 * Checks how a reply is recognised in a run of received bytes. The first bytes give the frame's
 * length, and with that length and the CRC the bytes are judged to be a whole reply to a given
 * request or a whole frame meant for another. The last test covers the pause that marks the end of
 * a frame at a given baud rate. These are plain function calls, with no port or clock involved.
 */
#include "Frames.h"
#include "Hex.h"
#include "ReplyLength.h"

#include <gtest/gtest.h>

namespace {

struct LengthCase {
    // Becomes part of the test's name, so googletest needs it unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* head;  // the first bytes of a reply
    // The whole frame in bytes, CRC included, or one of the two constants when the head does not
    // settle it. A read reply has 3 bytes before its data and 2 after, so 0x28 gives 3 + 40 + 2 =
    // 45.
    int length;
};

class FrameLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(FrameLength, FollowsTheFunctionCodeAndByteCount) {
    EXPECT_EQ(ReplyLength::FrameLength(Hex(GetParam().head)), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Rules, FrameLength,
                         ::testing::Values(
                             // 02 03 28: station 2, holding registers, 40 data bytes
                             LengthCase{"ReadHoldingRegisters", "020328", 45},
                             // 15 04 2E: station 21, input registers, 46 data bytes (one record)
                             LengthCase{"ReadInputRegisters", "15042E", 51},
                             // 02 05 00 08: a coil write echoes its request
                             LengthCase{"WriteCoil", "02050008", 8},
                             // 02 06: a register write echoes its request
                             LengthCase{"WriteRegister", "0206", 8},
                             // 02 10: a multiple write answers with start and count
                             LengthCase{"WriteRegisters", "0210", 8},
                             // 02 83 02: exception 2 (illegal data address) to a function-3 request
                             LengthCase{"Exception", "028302", 5},
                             LengthCase{"ByteCountNotYetIn", "0203", ReplyLength::kNotYet},
                             LengthCase{"OneByte", "02", ReplyLength::kNotYet},
                             LengthCase{"Nothing", "", ReplyLength::kNotYet},
                             // 02 11: report server id, which the recorder is never asked
                             LengthCase{"FunctionWithoutARule", "0211", ReplyLength::kUnknown}),
                         [](const auto& info) { return std::string(info.param.name); });

// 02 03 00 00 00 14: station 2, read 20 registers from 0
const QByteArray kRequest = WithCrc(Hex("020300000014"));

// Builds a reply of the length kRequest asks for: 20 registers are 40 data bytes, 45 with head and
// CRC. Passing another station or function makes an intact frame that answers a different request.
QByteArray Registers(const char* stationAndFunction) {
    QByteArray head = Hex(stationAndFunction);
    head.append(char(40));
    head.append(QByteArray(40, '\x01'));
    return WithCrc(head);
}

struct WholeCase {
    const char* name;
    QByteArray bytes;
    bool whole;
    // Length of an intact frame at the start that answers some other request; 0 in the rows where
    // the bytes are cut short, damaged or the right reply.
    int foreign;
};

class WholeReply : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeReply, NeedsItsStationItsFunctionItsLengthAndAGoodCrc) {
    EXPECT_EQ(ReplyLength::StartsWithWholeReply(kRequest, GetParam().bytes), GetParam().whole);
    EXPECT_EQ(ReplyLength::ForeignFrameLength(kRequest, GetParam().bytes), GetParam().foreign);
}

// Inverting the last byte is certain to change it, while head and length stay right, so nothing
// but the CRC can fail. The argument is a copy, so the caller's bytes are untouched.
QByteArray BadCrc(QByteArray bytes) {
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0xFF);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WholeReply,
    ::testing::Values(WholeCase{"Whole", Registers("0203"), true, 0},
                      WholeCase{"OneByteShort", Registers("0203").chopped(1), false, 0},
                      WholeCase{"BadCrc", BadCrc(Registers("0203")), false, 0},
                      // 02 83 02 + CRC: exception 2 to this request
                      WholeCase{"Exception", WithCrc(Hex("028302")), true, 0},
                      WholeCase{"AnotherStation", Registers("0303"), false, 45},
                      WholeCase{"AnotherFunction", Registers("0204"), false, 45},
                      WholeCase{"TrailingBytesAfterAWholeReply", Registers("0203") + Hex("00"),
                                true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause is 35 bit times, 3.5 characters of ten bits: 35000 / 9600 = 3.65, which becomes 4.
// Rounding down would declare the line quiet before the pause had passed.
TEST(QuietTime, IsThreeAndAHalfCharactersRoundedUpToAMillisecond) {
    EXPECT_EQ(ReplyLength::QuietMs(19200), 2);  // 1.82 ms
    EXPECT_EQ(ReplyLength::QuietMs(9600), 4);   // 3.65 ms
    EXPECT_EQ(ReplyLength::QuietMs(4800), 8);   // 7.29 ms
    EXPECT_EQ(ReplyLength::QuietMs(38400), 1);  // 0.91 ms
}

}  // namespace
