/*
 * Pins the bytes of the Modbus RTU frames sent to the recorder, the CRC that closes them and the
 * hex texts made from them. The expected frames are written out in full, so a slip in byte order,
 * field width or CRC shows up as a plain difference.
 */
#include "Frames.h"
#include "Hex.h"

#include <gtest/gtest.h>

namespace {

TEST(Crc16, GivesTheStandardCheckValueOverTheNineDigits) {
    // The second argument is the index of the last byte covered, not a length: 8 takes in all nine
    // digits.
    const CrcBytes crc = Crc16(QByteArrayLiteral("123456789"), 8);
    EXPECT_EQ(crc.CrcLo, 0x37);
    EXPECT_EQ(crc.CrcHi, 0x4B);
}

TEST(Crc16, CoversOnlyTheBytesUpToJ) {
    // 02 03 00 00 00 14: station 2, read 20 registers from 0; bytes 6 and 7 hold junk.
    QByteArray frame = Hex("020300000014AABB");
    const CrcBytes crc = Crc16(frame, 5);
    EXPECT_EQ(crc.CrcLo, 0x45);
    EXPECT_EQ(crc.CrcHi, 0xF6);
    // Changing the bytes after index 5 must leave the CRC as it was.
    frame[6] = 0x00;
    frame[7] = char(0xFF);
    EXPECT_EQ(Crc16(frame, 5).CrcLo, 0x45);
}

// The last number is a register count for function 3 and the value to write for functions 5 and 6.
struct GoldenFrame {
    const char* what;
    std::uint8_t station, function;
    std::uint16_t address, countOrValue;
    const char* hex;
};

class RequestFrames : public ::testing::TestWithParam<GoldenFrame> {};

TEST_P(RequestFrames, MatchTheRecordersExamples) {
    const GoldenFrame& golden = GetParam();
    EXPECT_EQ(
        BuildRequestFrame(golden.station, golden.function, golden.address, golden.countOrValue)
            .toHex(' ')
            .toUpper(),
        Hex(golden.hex).toHex(' ').toUpper())
        << golden.what;
}

// Address and count go high byte first, the CRC low byte first. The first row reads 02, 03,
// address 00 00, count 00 14 for 20, then CRC 45 F6. A coil is switched on with FF00.
INSTANTIATE_TEST_SUITE_P(
    Golden, RequestFrames,
    ::testing::Values(
        GoldenFrame{"real-time read, 20 registers from 0", 2, 3, 0x0000, 20, "02030000001445F6"},
        GoldenFrame{"record interval := 60", 2, 6, 0x0074, 60, "02060074003CC9F2"},
        GoldenFrame{"coil 8 on", 2, 5, 0x0008, 0xFF00, "02050008FF000DCB"},
        GoldenFrame{"sensor type of point 1, one register", 2, 3, 0x0018, 1, "020300180001043E"},
        GoldenFrame{"sensor type of point 4 := 2", 2, 6, 0x001B, 2, "0206001B0002783F"},
        GoldenFrame{"sensor types, 20 registers", 2, 3, 0x0018, 20, "020300180014C5F1"},
        GoldenFrame{"data lengths, 20 registers", 2, 3, 0x0082, 20, "020300820014E5DE"},
        GoldenFrame{"update data lengths, coil 6", 2, 5, 0x0006, 0xFF00, "02050006FF006C08"},
        GoldenFrame{"clock, 4 registers from 0x75", 2, 3, 0x0075, 4, "02030075000455E0"},
        GoldenFrame{"record interval, one register", 2, 3, 0x0074, 1, "020300740001C423"},
        GoldenFrame{"baud code 2 -> 4", 2, 6, 0x0A02, 4, "02060A0200042A22"}));

// One each for station, function and byte count, two each for address, register count and CRC, and
// two of data make 11.
TEST(WriteRegistersFrame, OneRegisterIsElevenBytes) {
    // 02 10 00 79 00 01 02 00 00: station 2, write 1 register at 0x79 (record count) := 0
    EXPECT_EQ(BuildWriteRegistersFrame(2, 0x79, Hex("0000")), Hex("021000790001020000B909"));
}

TEST(WriteRegistersFrame, TwoRegistersAreThirteenBytes) {
    // 02 10 00 7A 00 02 04 ...: station 2, write 2 registers at 0x7A (record pointer) := 0, 0
    EXPECT_EQ(BuildWriteRegistersFrame(2, 0x7A, Hex("00000000")),
              Hex("0210007A000204000000007BB0"));
}

// The byte count is a single byte of at most 255 and registers take two bytes each, so 254 is the
// largest block. Empty and odd-sized blocks are refused as well.
TEST(WriteRegistersFrame, AcceptsOnlyWholeRegistersThatFitTheByteCount) {
    EXPECT_FALSE(IsValidRegisterBlock(QByteArray()));
    EXPECT_FALSE(IsValidRegisterBlock(QByteArray(3, '\0')));
    EXPECT_TRUE(IsValidRegisterBlock(QByteArray(254, '\0')));   // 127 registers
    EXPECT_FALSE(IsValidRegisterBlock(QByteArray(256, '\0')));  // 128 would overflow 2N
}

TEST(FormatHex, WritesTwoUpperCaseDigits) {
    const char* expected[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                              "08", "09", "0A", "0B", "0C", "0D", "0E", "0F"};
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(FormatHex(std::uint8_t(value)), QLatin1String(expected[value]));
    }
    EXPECT_EQ(FormatHex(16), QStringLiteral("10"));
    EXPECT_EQ(FormatHex(255), QStringLiteral("FF"));
}

TEST(ShowHex, PutsOneBlankBeforeEveryByte) {
    EXPECT_EQ(ShowHex(Hex("020328")), QStringLiteral(" 02 03 28"));
    EXPECT_EQ(ShowHex(QByteArray(1, '\0')), QStringLiteral(" 00"));
    EXPECT_EQ(ShowHex(QByteArray()), QString());
}

// Here the blank follows each byte, the last one included, where ShowHex puts it in front: 8 bytes
// at 3 characters make 24.
TEST(CommandHex, PutsOneBlankAfterEveryByte) {
    const QString text = CommandHex(Hex("02030000001445F6"));
    EXPECT_EQ(text, QStringLiteral("02 03 00 00 00 14 45 F6 "));
    EXPECT_EQ(text.size(), 24);
}

TEST(HasValidCrc, AcceptsOnlyARightCrcAtTheEnd) {
    EXPECT_TRUE(HasValidCrc(Hex("02030000001445F6")));
    EXPECT_FALSE(HasValidCrc(Hex("02030000001445F7")));
    // A single byte is too short to hold a CRC and must be refused without reading before its
    // start.
    EXPECT_FALSE(HasValidCrc(Hex("02")));
    EXPECT_FALSE(HasValidCrc(QByteArray()));
}

}  // namespace
