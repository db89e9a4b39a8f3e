/*
 * Checks StatsOf against figures worked out by a second, simpler loop over the same records. SetUp
 * fills one day with repeatable random values and gives three points a known behaviour. The first
 * test then compares point by point over three ranges of dates, and the second asks for four
 * chosen points and checks how stuck and missing sensors are reported.
 */
#include "ChartTexts.h"
#include "PointStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A day of records at 10 minutes with values drawn at random, and the figures worked out
// here the plain way, record by record, for the records in [from, to].
class Figures : public ::testing::Test {
protected:
    static constexpr qint64 kStart = 1'796'000'000'000;  // some day in 2026
    static constexpr qint64 kInterval = 10 * 60'000;

    void SetUp() override {
        // The fixed seed gives the same draws in each run, so a failure can be repeated.
        std::mt19937 random(23);
        std::uniform_int_distribution<int> value(-3000, 9000);
        for (int i = 0; i < 144; ++i) {
            ChartRecord record;
            record.number = i + 1;
            record.msecs = kStart + i * kInterval;
            for (int k = 0; k < kChartPoints; ++k)
                record.hundredths[size_t(k)] = value(random);
            record.hundredths[5] = 2100;  // a stuck sensor
            // Of the numbers 0 to 143, 48 divide by 3, so this point has 48 readings of 15.00 and
            // 96 missing ones; the second test counts on both.
            record.hundredths[7] = i % 3 ? kMissingSensor : 1500;  // a dying one
            record.hundredths[9] = kMissingSensor;  // none at all
            series.records.push_back(record);
        }
        MarkGaps(series);
    }

    struct Reference {
        qint32 lowest = 0, highest = 0;
        qint64 lowestMs = 0, highestMs = 0;
        double mean = 0;
        int count = 0;
    };
    Reference reference(int point, qint64 from, qint64 to) const {
        Reference r;
        double sum = 0;
        for (const ChartRecord& record : series.records) {
            const qint32 v = record.hundredths[size_t(point)];
            if (record.msecs < from || record.msecs > to || v == kMissingSensor) continue;
            // The strict comparison keeps the date of the first record among equals, so StatsOf
            // has to settle ties the same way. The test for a count of 0 lets the first reading
            // set both extremes.
            if (r.count == 0 || v < r.lowest) r.lowest = v, r.lowestMs = record.msecs;
            if (r.count == 0 || v > r.highest) r.highest = v, r.highestMs = record.msecs;
            sum += v;
            ++r.count;
        }
        r.mean = r.count ? sum / r.count : 0;
        return r;
    }

    RecordSeries series;
};

TEST_F(Figures, EqualTheReferenceForTheRecordsOnScreen) {
    std::vector<int> all(kChartPoints);
    for (int k = 0; k < kChartPoints; ++k)
        all[size_t(k)] = k;
    // Both ends belong to a range: the second holds the records at index 30 to 41, twelve of them,
    // while the third stops 1 ms short of a record on either side and holds none.
    const std::pair<qint64, qint64> ranges[] = {
        {series.earliestMs(), series.latestMs()},
        {kStart + 30 * kInterval, kStart + 41 * kInterval},          // zoomed in
        {kStart + 30 * kInterval + 1, kStart + 31 * kInterval - 1},  // between two records
    };
    for (const auto& [from, to] : ranges) {
        const std::vector<PointStats> stats = StatsOf(series, all, from, to);
        ASSERT_EQ(stats.size(), size_t(kChartPoints));
        for (int k = 0; k < kChartPoints; ++k) {
            const Reference r = reference(k, from, to);
            const PointStats& s = stats[size_t(k)];
            SCOPED_TRACE(testing::Message() << "point " << k + 1 << " from " << from);
            EXPECT_EQ(s.count, r.count);
            if (r.count == 0) continue;
            EXPECT_EQ(s.lowest, r.lowest);
            EXPECT_EQ(s.highest, r.highest);
            EXPECT_EQ(s.lowestMs, r.lowestMs);
            EXPECT_EQ(s.highestMs, r.highestMs);
            EXPECT_NEAR(s.mean, r.mean, 1e-9);
        }
    }
}

TEST_F(Figures, MarkAStuckSensorAndAMissingOne) {
    // The figures come back in the order asked for, so stats[1] is index 5 and stats[2] is index
    // 7.
    const std::vector<PointStats> stats =
        StatsOf(series, {4, 5, 7, 9}, series.earliestMs(), series.latestMs());
    ASSERT_EQ(stats.size(), 4u);
    EXPECT_FALSE(stats[0].constant());
    EXPECT_FALSE(stats[0].missingSensor());
    EXPECT_TRUE(stats[1].constant());
    EXPECT_EQ(stats[1].mean, 2100);
    EXPECT_TRUE(stats[2].missingSensor());
    EXPECT_EQ(stats[2].missing, 96);
    EXPECT_EQ(stats[2].count, 48);
    EXPECT_TRUE(stats[3].missingSensor());
    EXPECT_EQ(stats[3].count, 0);
    EXPECT_FALSE(stats[3].constant());
}

}  // namespace
