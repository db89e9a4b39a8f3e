#include <SimFrames.h>

#include <gtest/gtest.h>

namespace {

struct CrcCase {
    const char* name;
    const char* frame;  // hex, the CRC in its last two bytes
    bool whole;
};

class SimFramesCrc : public testing::TestWithParam<CrcCase> {};

TEST_P(SimFramesCrc, TellsAFrameThatEndsWithItsOwnCrc) {
    const CrcCase& c = GetParam();
    EXPECT_EQ(SimFrames::EndsWithItsCrc(QByteArray::fromHex(c.frame)), c.whole);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SimFramesCrc,
    testing::Values(
        // 01 03 00 00 00 0A: station 1, read 10 holding registers from 0
        CrcCase{"ReadHolding", "01030000000AC5CD", true},
        // 02 03 00 18 00 14: station 2, read 20 registers from 0x18
        CrcCase{"ReadGroup", "020300180014C5F1", true},
        // 15 04 00 00 00 15: station 21, read 21 input registers from 0
        CrcCase{"ReadRecord", "15040000001532D1", true},
        // the same request with its CRC bytes swapped
        CrcCase{"CrcSwapped", "01030000000ACDC5", false},
        // one data bit flipped
        CrcCase{"BitFlipped", "01030000000BC5CD", false},
        // too short to hold a CRC behind a byte
        CrcCase{"TwoBytes", "C5CD", false}),
    [](const testing::TestParamInfo<CrcCase>& info) { return info.param.name; });

TEST(SimFramesHex, WritesUpperCasePairsWithOneBlankBetween) {
    EXPECT_EQ(SimFrames::Hex(QByteArray::fromHex("0a0bff")), QStringLiteral("0A 0B FF"));
    EXPECT_EQ(SimFrames::Hex(QByteArray()), QString());
}

}  // namespace
