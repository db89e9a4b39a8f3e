/*
 * Pins how BoxNumber::Whole reads the text of an input box as a whole number within given limits.
 * The table runs texts against 0 to 255, and the last test fixes the exact wording of the three
 * refusals.
 */
#include "BoxNumber.h"

#include <gtest/gtest.h>

namespace {

// For a refused text the value is not compared, so those rows just carry 0.
struct BoxCase {
    const char* text;
    bool ok;
    qint64 value;
};

class StationBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StationBox, UsesTheWholePartWithinTheByteRange) {
    const BoxNumber number =
        BoxNumber::Whole(QStringLiteral("设备地址"), QString::fromUtf8(GetParam().text), 0, 255);
    ASSERT_EQ(number.ok(), GetParam().ok) << GetParam().text;
    if (number.ok()) {
        EXPECT_EQ(number.value(), GetParam().value);
    } else {
        EXPECT_TRUE(number.problem().contains(QStringLiteral("设备地址")));
    }
}

// The fraction is cut off before the range is checked, not rounded: 255.99 becomes 255 and passes,
// and -0.5 becomes 0. Blanks around the number are ignored, but hex, exponents, a decimal comma
// and full-width digits are refused.
INSTANTIATE_TEST_SUITE_P(Texts, StationBox,
                         ::testing::Values(BoxCase{"2", true, 2}, BoxCase{" 21 ", true, 21},
                                           BoxCase{"2.9", true, 2}, BoxCase{"255.99", true, 255},
                                           BoxCase{"-0.5", true, 0}, BoxCase{"+7", true, 7},
                                           BoxCase{".5", true, 0}, BoxCase{"0", true, 0},
                                           BoxCase{"256", false, 0}, BoxCase{"-1", false, 0},
                                           BoxCase{"", false, 0}, BoxCase{"   ", false, 0},
                                           BoxCase{"abc", false, 0}, BoxCase{"12abc", false, 0},
                                           BoxCase{"0x10", false, 0}, BoxCase{"1e2", false, 0},
                                           BoxCase{"1,5", false, 0}, BoxCase{"１２", false, 0}));

TEST(BoxNumber, SaysWhyInWordsThatNameTheBox) {
    EXPECT_EQ(BoxNumber::Whole(QStringLiteral("设备地址"), QStringLiteral("abc"), 0, 255).problem(),
              QStringLiteral("“设备地址”中的“abc”不是数字。"));
    EXPECT_EQ(BoxNumber::Whole(QStringLiteral("设备地址"), QStringLiteral("300"), 0, 255).problem(),
              QStringLiteral("“设备地址”须在 0 到 255 之间，现为 300。"));
    // A null QString is reported as an empty box, not as a text that is no number.
    EXPECT_EQ(BoxNumber::Whole(QStringLiteral("设备地址"), QString(), 0, 255).problem(),
              QStringLiteral("“设备地址”是空的，须填一个数。"));
}

}  // namespace
