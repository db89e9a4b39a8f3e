/*
 * Checks that RegisterText gives the register at an index as decimal text, or nothing.
 */
#include "Hex.h"
#include "RegisterText.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisterText, IsTheDecimalOfTheValueAndNothingFrom32768On) {
    EXPECT_EQ(RegisterText(Hex("012C"), 0), QStringLiteral("300"));
    EXPECT_EQ(RegisterText(Hex("7FFF"), 0), QStringLiteral("32767"));
    EXPECT_EQ(RegisterText(Hex("8000"), 0), std::nullopt);
    // 00 0A 01 00: the monitor's two registers, 10 and 256
    EXPECT_EQ(RegisterText(Hex("000A0100"), 1), QStringLiteral("256"));
    // Index 1 needs bytes 2 and 3, and this block ends after byte 1.
    EXPECT_EQ(RegisterText(Hex("000A"), 1), std::nullopt);
}

}  // namespace
