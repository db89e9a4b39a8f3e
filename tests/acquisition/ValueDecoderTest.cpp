#include "Frames.h"
#include "Hex.h"
#include "ValueDecoder.h"

#include <gtest/gtest.h>

namespace {

// A whole reply of station 2 to function 3 carrying the registers, with its CRC.
QByteArray Reply(const std::vector<std::uint16_t>& registers) {
    QByteArray head = Hex("0203");
    head.append(char(2 * registers.size()));
    for (std::uint16_t value : registers) {
        head.append(char(value >> 8));
        head.append(char(value & 0xFF));
    }
    return WithCrc(head);
}

// What the value boxes show for the decoded points: each point's index and text.
struct Shown {
    int index = 0;
    QString text;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> Texts(const std::vector<DecodedValue>& values) {
    std::vector<Shown> shown;
    for (const DecodedValue& value : values)
        shown.push_back({value.index, FormatValue(value.hundredths)});
    return shown;
}

std::vector<int> Indices(const std::vector<DecodedValue>& values) {
    std::vector<int> indices;
    for (const DecodedValue& value : values)
        indices.push_back(value.index);
    return indices;
}

struct WorkedValue {
    std::uint16_t raw;
    const char* text;
};

class WorkedValues : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(WorkedValues, ShowAsHundredthsWithTwoIntegerDigits) {
    // 02 03 02 hi lo + CRC: one register of station 2
    const std::vector<Shown> values = Texts(DoData(Reply({GetParam().raw}), 1, kRecorder20.points));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], (Shown{0, QString::fromLatin1(GetParam().text)}))
        << "raw " << GetParam().raw;
}

INSTANTIATE_TEST_SUITE_P(
    Registers, WorkedValues,
    ::testing::Values(WorkedValue{0, "00.00"}, WorkedValue{1, "00.01"}, WorkedValue{257, "02.57"},
                      WorkedValue{999, "09.99"}, WorkedValue{2500, "25.00"},
                      WorkedValue{32768, "327.68"},  // the sign threshold is 40000, not 32767
                      WorkedValue{40000, "400.00"}, WorkedValue{40001, "-255.35"},
                      WorkedValue{65435, "-01.01"}, WorkedValue{65534, "-00.02"},
                      WorkedValue{65535, "00.00"}));

TEST(DoData, FullReplyFillsTwentyBoxesWithoutTheCrc) {
    std::vector<std::uint16_t> registers;
    for (int k = 0; k < 20; ++k)
        registers.push_back(std::uint16_t(100 * (k + 1) + k));
    QByteArray reply = Reply(registers);
    ASSERT_EQ(reply.size(), 45);
    const std::vector<Shown> values = Texts(DoData(reply, 20, kRecorder20.points));
    ASSERT_EQ(values.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(values[k].index, k);
        EXPECT_EQ(values[k].text, QStringLiteral("%1.%2")
                                      .arg(k + 1, 2, 10, QLatin1Char('0'))
                                      .arg(k, 2, 10, QLatin1Char('0')));
    }
    // Other CRC bytes (a garbled reply) decode the same: the CRC is not looked at.
    reply[43] = char(0xFF);
    reply[44] = char(0xFF);
    EXPECT_EQ(Texts(DoData(reply, 20, kRecorder20.points)), values);
}

TEST(DoData, DecodesOnlyTheFirstMaxLengthBoxes) {
    const QByteArray reply = Reply(std::vector<std::uint16_t>(20, 1234));
    EXPECT_EQ(Indices(DoData(reply, 5, kRecorder20.points)), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(DoData(reply, 0, kRecorder20.points).empty());
    EXPECT_TRUE(DoData(reply, -3, kRecorder20.points).empty());
}

TEST(DoData, StopsAtTheTwentiethBox) {
    // 25 registers: a reply for a data length above 20; a 20-point recorder has 20 values.
    const std::vector<DecodedValue> values =
        DoData(Reply(std::vector<std::uint16_t>(25, 7)), 25, kRecorder20.points);
    EXPECT_EQ(values.size(), 20u);
    EXPECT_EQ(values.back().index, 19);
}

TEST(DoData, SixByteReplyDecodesOneValue) {
    // 02 03 02 01 01 3C: one register 0x0101 and only the CRC's low byte
    EXPECT_EQ(Texts(DoData(Hex("02030201013C"), 20, kRecorder20.points)),
              (std::vector<Shown>{{0, "02.57"}}));
}

TEST(DoData, ShortReplyDecodesTheValuesItHoldsCrcIncluded) {
    // 02 03 04 00 0A 00 14 E9 3E: two registers (10, 20) and their CRC. Asked for 20 values,
    // the CRC bytes stand at the place of the third; the fourth on have no bytes and stay.
    EXPECT_EQ(Texts(DoData(Hex("020304000A0014E93E"), 20, kRecorder20.points)),
              (std::vector<Shown>{{0, "00.10"}, {1, "00.20"}, {2, "-58.26"}}));
    // An odd byte at the end is half a register and is not used.
    EXPECT_EQ(Indices(DoData(Hex("020304000A0014E9"), 20, kRecorder20.points)),
              (std::vector<int>{0, 1}));
}

TEST(DoData, AGatewaysFiveByteReplyWithoutACrcDecodesOneValue) {
    // 15 03 02 09 C4: station 21, one register holding 2500, as a Modbus TCP gateway hands it
    EXPECT_EQ(Texts(DoData(Hex("15030209C4"), 20, kRecorder20.points)),
              (std::vector<Shown>{{0, "25.00"}}));
}

TEST(DoData, ReplyUnderSixBytesChangesNothing) {
    for (const char* reply : {"", "02", "0203", "020300", "0283", "0283020171"}) {
        // 02 83 02 01 71: station 2, exception 2 to function 3, CRC 01 71 (five bytes)
        EXPECT_TRUE(DoData(Hex(reply), 20, kRecorder20.points).empty()) << reply;
    }
}

}  // namespace
