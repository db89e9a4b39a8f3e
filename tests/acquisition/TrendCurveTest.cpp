#include "LiveReads.h"
#include "TrendCurve.h"
#include "TrendHistory.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A value that did not come.
constexpr std::nullopt_t kGap = std::nullopt;

// Adds reads of one station at 1000 ms steps from 0, each asking for point 0 only.
void AddReads(TrendHistory& history, int station,
              const std::vector<std::optional<qint32>>& hundredths) {
    qint64 msecs = history.empty() ? 0 : history.at(history.size() - 1).msecs + 1000;
    for (const std::optional<qint32>& value : hundredths) {
        history.add(value ? LiveRead(msecs, station, 1, {{0, *value}})
                          : LiveRead(msecs, station, 1));
        msecs += 1000;
    }
}

std::vector<size_t> RunSizes(const TrendRuns& runs) {
    std::vector<size_t> sizes;
    for (const auto& run : runs)
        sizes.push_back(run.size());
    return sizes;
}

TEST(TrendCurve, AValueThatDidNotComeBreaksTheCurveAndIsNeverZero) {
    TrendHistory history;
    AddReads(history, 2, {2100, 2200, kGap, 2300, 2400});
    // Ten columns a second: every read in a column of its own.
    const TrendRuns runs = TrendCurve(history, 2, 0, 0, 4000, 40);
    ASSERT_EQ(RunSizes(runs), (std::vector<size_t>{2, 2}));
    EXPECT_EQ(runs[0][1], QPointF(1000, 22.0));
    EXPECT_EQ(runs[1][0], QPointF(3000, 23.0));
    for (const auto& run : runs) {
        for (const QPointF& point : run)
            EXPECT_NE(point.y(), 0.0);
    }
}

TEST(TrendCurve, TakesOnlyTheStationAskedFor) {
    TrendHistory history;
    for (int i = 0; i < 6; ++i) {
        const int station = 1 + i % 2;
        history.add(LiveRead(1000 * i, station, 1, {{0, station * 100}}));
    }
    const TrendRuns runs = TrendCurve(history, 2, 0, 0, 5000, 50);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 3u);
    // Station 1's reads between station 2's are no gap in station 2's curve.
    for (const QPointF& point : runs[0])
        EXPECT_EQ(point.y(), 2.0);
    EXPECT_TRUE(TrendCurve(history, 3, 0, 0, 5000, 50).empty());
}

TEST(TrendCurve, KeepsEachColumnsPeaksWithAtMostFourPointsAColumn) {
    TrendHistory history;
    std::vector<std::optional<qint32>> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i == 500 ? 9900 : i == 700 ? -500 : 2000);
    AddReads(history, 1, values);
    const TrendRuns runs = TrendCurve(history, 1, 0, 0, 999000, 10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LE(runs[0].size(), 4u * 11);
    double high = -1e9;
    double low = 1e9;
    for (const QPointF& point : runs[0]) {
        high = std::max(high, point.y());
        low = std::min(low, point.y());
    }
    EXPECT_EQ(high, 99.0);
    EXPECT_EQ(low, -5.0);
    // In time order, so the line never runs back.
    for (size_t i = 1; i < runs[0].size(); ++i)
        EXPECT_LE(runs[0][i - 1].x(), runs[0][i].x());
}

TEST(TrendCurve, AGapNarrowerThanAColumnIsNotDrawnButAWiderOneIs) {
    TrendHistory history;
    AddReads(history, 1, {2100, kGap, 2200, 2300, kGap, kGap, kGap, 2400});
    // Two columns over 0..7999: 0..3999 holds the first gap, the wide one crosses into the second.
    EXPECT_EQ(TrendCurve(history, 1, 0, 0, 8000, 2).size(), 2u);
    // One column: nothing to break.
    EXPECT_EQ(TrendCurve(history, 1, 0, 0, 8000, 1).size(), 1u);
}

TEST(TrendCurve, RunsOnToTheReadsJustOutsideTheRange) {
    TrendHistory history;
    AddReads(history, 1, {1000, 1100, 1200, 1300, 1400});
    const TrendRuns runs = TrendCurve(history, 1, 0, 1500, 2500, 100);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].front().x(), 1000);
    EXPECT_EQ(runs[0].back().x(), 3000);
}

TEST(TrendCurve, NothingForAPointNeverAskedOrAnEmptyHistory) {
    TrendHistory history;
    EXPECT_TRUE(TrendCurve(history, 1, 0, 0, 1000, 10).empty());
    AddReads(history, 1, {1000, 1100});
    EXPECT_TRUE(TrendCurve(history, 1, 5, 0, 1000, 10).empty());
    EXPECT_TRUE(TrendCurve(history, 1, 20, 0, 1000, 10).empty());
}

}  // namespace
