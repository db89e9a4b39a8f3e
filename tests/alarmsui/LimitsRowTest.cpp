/*
 * Checks the rules that turn the typed text of a limits row into PointLimits, without any window.
 * A table of cases goes through CheckLimitsRow, which gives either the limits or the problems
 * together with a flag for each column to mark. Further tests cover several bad boxes in one row,
 * the way back from limits to text, and the separate check of the communication alarm. Problem
 * texts are looked at as well, since they must name the recorder and point.
 */
#include "AlarmTexts.h"
#include "LimitsRow.h"

#include <gtest/gtest.h>

namespace {

using Kind = LimitsProblem::Kind;
constexpr int kStation = 21;
constexpr int kPoint = 3;

// One row as typed and what must come of it. An empty row has neither limits nor a problem, which
// is why the two are separate optionals.
struct RowCase {
    const char* name;
    LimitsRowText text;
    std::optional<PointLimits> limits;  // when the row stands
    std::optional<Kind> problem;        // the first reason when it does not
    // In the order low, high, hysteresis, delay; left out, no column is marked.
    std::array<bool, kLimitsColumns> bad{};
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of RowCase. A failure
// then prints the case's name instead of its raw bytes.
void PrintTo(const RowCase& row, std::ostream* out) {
    *out << row.name;
}

// Columns left out are empty text, as in boxes nobody typed into.
LimitsRowText Row(const char* low, const char* high, const char* hysteresis = "",
                  const char* delay = "") {
    return {{QString::fromUtf8(low), QString::fromUtf8(high), QString::fromUtf8(hysteresis),
             QString::fromUtf8(delay)}};
}

class EachRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(EachRow, StandsOrIsRefusedInTheColumnsThatHoldTheReason) {
    const RowCase& row = GetParam();
    const LimitsRowCheck check = CheckLimitsRow(kStation, kPoint, row.text);
    EXPECT_EQ(check.limits, row.limits);
    if (row.problem) {
        // Stops here when there is no problem, since front() on an empty list would be undefined.
        ASSERT_FALSE(check.ok());
        EXPECT_EQ(check.problems.front().kind, *row.problem);
        // Named by recorder, point and the column as the table heads it.
        const QString text = LimitsProblemText(check.problems.front());
        EXPECT_TRUE(text.contains(QStringLiteral("设备 21 测点 3"))) << text.toStdString();
    } else {
        EXPECT_TRUE(check.ok()) << LimitsProblemsText(check.problems).toStdString();
    }
    // Compared for standing rows too: a row that is accepted must not mark a box.
    EXPECT_EQ(check.bad, row.bad);
}

// Text becomes hundredths: "30.25" is 3025, while "30.125" would need half a hundredth and is
// refused. A single space counts as empty. A rule between values marks the columns it rests on: a
// low of 5 and a high of 20 leave a band of 15, too narrow for a hysteresis of 20, so all three
// are marked. The case names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    LimitsTable, EachRow,
    ::testing::Values(RowCase{"EmptyWatchesNothing", Row("", " "), std::nullopt, std::nullopt},
                      RowCase{"HighAloneTakesTheFilesDefaults", Row("", "30"),
                              PointLimits{.high = 3000}, std::nullopt},
                      RowCase{"EveryColumn", Row("-5.5", "30.25", "0.5", "3"),
                              PointLimits{.low = -550, .high = 3025, .hysteresis = 50, .delay = 3},
                              std::nullopt},
                      RowCase{"ADelayAloneWatchesTheSensor", Row("", "", "", "2"),
                              PointLimits{.delay = 2}, std::nullopt},
                      RowCase{"TextForALimit",
                              Row("abc", "30"),
                              std::nullopt,
                              Kind::NotANumber,
                              {true, false, false, false}},
                      RowCase{"ThreeDecimals",
                              Row("", "30.125"),
                              std::nullopt,
                              Kind::TooManyDecimals,
                              {false, true, false, false}},
                      RowCase{"BeyondWhatALimitHolds",
                              Row("", "1000"),
                              std::nullopt,
                              Kind::OutOfRange,
                              {false, true, false, false}},
                      RowCase{"LowAboveHigh",
                              Row("30", "20"),
                              std::nullopt,
                              Kind::LowAboveHigh,
                              {true, true, false, false}},
                      RowCase{"NegativeHysteresis",
                              Row("", "30", "-1"),
                              std::nullopt,
                              Kind::OutOfRange,
                              {false, false, true, false}},
                      RowCase{"HysteresisWiderThanTheBand",
                              Row("5", "20", "20"),
                              std::nullopt,
                              Kind::HysteresisTooWide,
                              {true, true, true, false}},
                      RowCase{"NegativeDelay",
                              Row("", "30", "", "-1"),
                              std::nullopt,
                              Kind::OutOfRange,
                              {false, false, false, true}},
                      RowCase{"FractionalDelay",
                              Row("", "30", "", "2.5"),
                              std::nullopt,
                              Kind::NotANumber,
                              {false, false, false, true}},
                      RowCase{"DelayBeyondTheLongest",
                              Row("", "30", "", "10001"),
                              std::nullopt,
                              Kind::OutOfRange,
                              {false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checking goes on after the first bad box. Problems come in column order and the empty hysteresis
// gives none, so index 0 is the low and index 2 the delay.
TEST(LimitsTable, EveryBadBoxOfARowIsNamedAtOnce) {
    const LimitsRowCheck check = CheckLimitsRow(kStation, kPoint, Row("x", "y", "", "z"));
    EXPECT_EQ(check.problems.size(), 3u);
    EXPECT_EQ(check.bad, (std::array<bool, kLimitsColumns>{true, true, false, true}));
    EXPECT_TRUE(LimitsProblemText(check.problems[0]).contains(QStringLiteral("下限")));
    EXPECT_TRUE(LimitsProblemText(check.problems[2]).contains(QStringLiteral("延时")));
}

// Limits written as text and checked again must come out equal. The row with a low and delay of 0
// guards against writing zero as an empty box, which would lose the limit.
TEST(LimitsTable, ARowReadsBackAsItsLimits) {
    for (const PointLimits& limits :
         {PointLimits{.low = -550, .high = 3025, .hysteresis = 50, .delay = 3},
          PointLimits{.high = 3000}, PointLimits{.low = 0, .delay = 0}}) {
        EXPECT_EQ(CheckLimitsRow(kStation, kPoint, LimitsRowTexts(&limits)).limits, limits);
    }
    // A point without limits is passed as null and gives an empty row.
    EXPECT_TRUE(LimitsRowTexts(nullptr).empty());
}

// Empty text is accepted and means no alarm, so the absence of a problem has to be checked apart
// from the absence of a count. Spaces around the number are ignored.
TEST(LimitsTable, TheCommunicationAlarmIsACountOfReadsOrNone) {
    EXPECT_EQ(CheckCommsAfter(kStation, QString()).commsAfter, std::nullopt);
    EXPECT_FALSE(CheckCommsAfter(kStation, QString()).problem);
    EXPECT_EQ(CheckCommsAfter(kStation, QStringLiteral(" 3 ")).commsAfter, 3);
    // 0 and 10001 lie outside the accepted range, "x" is no number and "1.5" is not a whole count.
    for (const char* bad : {"0", "10001", "x", "1.5"}) {
        const CommsAfterCheck check = CheckCommsAfter(kStation, QString::fromLatin1(bad));
        EXPECT_FALSE(check.commsAfter) << bad;
        ASSERT_TRUE(check.problem) << bad;
        EXPECT_TRUE(LimitsProblemText(*check.problem).contains(QStringLiteral("设备 21")));
    }
}

}  // namespace
