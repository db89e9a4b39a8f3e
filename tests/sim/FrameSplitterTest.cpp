// Cutting the line's byte stream into request frames.

#include "Hex.h"

#include <FrameSplitter.h>

#include <gtest/gtest.h>

namespace {

TEST(FrameSplitterTest, FramesAreCutByTheLengthTheirFunctionGives) {
    FrameSplitter splitter;
    // 15 03 00 13 00 01 76 DB: read one register; then 15 10 00 79 00 01 02 00 00 AA BB:
    // write one register, byte count 2, 11 bytes (AA BB: the splitter does not look at the
    // CRC); both in one chunk.
    const QByteArray read = Hex("15 03 00 13 00 01 76 DB");
    const QByteArray write = Hex("15 10 00 79 00 01 02 00 00 AA BB");
    const auto frames = splitter.feed(read + write, 0);
    EXPECT_EQ(frames, QList<QByteArray>({read, write}));
    EXPECT_EQ(splitter.silenceDeadline(), -1);
}

TEST(FrameSplitterTest, FrameInPiecesIsJoined) {
    FrameSplitter splitter;
    // 15 05 00 08 FF 00 0D CB: station 21, coil 8 on, in two pieces 6 ms apart.
    EXPECT_TRUE(splitter.feed(Hex("15 05 00"), 0).isEmpty());
    EXPECT_TRUE(splitter.flushIfSilent(5).isEmpty());
    EXPECT_EQ(splitter.feed(Hex("08 FF 00 0D CB"), 6),
              QList<QByteArray>({Hex("15 05 00 08 FF 00 0D CB")}));
}

TEST(FrameSplitterTest, BytesOfNoKnownLengthEndAtASilence) {
    FrameSplitter splitter(10);
    // FF 15: a stray byte read as station FF, function 15 (hex): no length to go by.
    EXPECT_TRUE(splitter.feed(Hex("FF 15 03"), 100).isEmpty());
    EXPECT_EQ(splitter.silenceDeadline(), 110);
    EXPECT_TRUE(splitter.flushIfSilent(109).isEmpty());
    EXPECT_EQ(splitter.flushIfSilent(110), Hex("FF 15 03"));
    // The line is free again for the next frame.
    EXPECT_EQ(splitter.feed(Hex("15 03 00 13 00 01 76 DB"), 200).size(), 1);
}

TEST(FrameSplitterTest, NoiseWithoutSilenceIsCutAtTheLongestFrame) {
    FrameSplitter splitter;
    const auto frames = splitter.feed(QByteArray(300, '\x41'), 0);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].size(), 300);
}

}  // namespace
