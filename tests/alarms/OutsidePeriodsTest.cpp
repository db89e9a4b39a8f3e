/*
 * Checks how stored records are turned into periods outside the limits, without a recorder or a
 * file. Series builds records numbered from 1 and a minute apart, so record n belongs to At(n -
 * 1), and the tests check numbers and times against each other that way. Limits watches point 1
 * with a delay and a hysteresis, and point 2 with neither playing a part.
 */
#include "OutsidePeriods.h"
#include "Record.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStation = 21;

// Records a minute apart from 2026-03-14 08:00, point 1 holding the raw values given and
// point 2 always 25.00.
std::vector<Record> Series(const std::vector<std::uint16_t>& point1) {
    std::vector<Record> records;
    for (size_t k = 0; k < point1.size(); ++k) {
        Record record;
        record.number = int(k) + 1;
        const int minute = int(k);
        // The date is packed decimal, two digits a byte: minute 12 becomes 1 << 4 | 2 = 0x12. This
        // holds up to minute 59.
        record.date = {0x26, 0x03, 0x14, 0x08, std::uint8_t((minute / 10) << 4 | minute % 10)};
        record.values = {point1[k], 2500};
        records.push_back(record);
    }
    return records;
}

QDateTime At(int minute) {
    return QDateTime(QDate(2026, 3, 14), QTime(8, minute));
}

AlarmLimits Limits() {
    AlarmLimits limits;
    limits.stations[kStation].commsAfter = 1;
    limits.stations[kStation].points[0] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 2};
    limits.stations[kStation].points[1] = PointLimits{.low = 0, .high = 3000, .delay = 1};
    return limits;
}

// The delay of two makes record 3 raise the alarm, while the period starts at record 2. Record 4
// at 29.50 is still above 30.00 - 1.00 = 29.00, so only record 5 clears it.
TEST(OutsidePeriods, RunFromTheFirstRecordOutsideToTheRecordThatCleared) {
    // 1: 25.00, 2: 31.00, 3: 32.50, 4: 29.50 (within the hysteresis), 5: 28.00, 6: 31.00
    // (one record: raises nothing), 7: 25.00
    const auto periods =
        OutsidePeriods(Series({2500, 3100, 3250, 2950, 2800, 3100, 2500}), kStation, Limits());
    ASSERT_EQ(periods.size(), 1u);
    const OutsidePeriod& p = periods[0];
    EXPECT_EQ(p.point, 1);
    EXPECT_EQ(p.limit, AlarmLimit::High);
    EXPECT_EQ(p.limitValue, 3000);
    EXPECT_EQ(p.extreme, 3250);
    EXPECT_EQ(p.firstRecord, 2);
    EXPECT_EQ(p.firstOutside, At(1));
    EXPECT_EQ(p.raisedRecord, 3);
    EXPECT_EQ(p.raisedAt, At(2));
    EXPECT_EQ(p.clearedRecord, 5);
    EXPECT_EQ(p.clearedAt, At(4));
    EXPECT_FALSE(p.open());
}

TEST(OutsidePeriods, StillOutsideAtTheEndIsOpenWithItsExtremeSoFar) {
    const auto periods = OutsidePeriods(Series({3100, 3300, 3200}), kStation, Limits());
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_TRUE(periods[0].open());
    EXPECT_EQ(periods[0].extreme, 3300);
    EXPECT_EQ(periods[0].firstRecord, 1);
    EXPECT_EQ(periods[0].raisedRecord, 2);
    EXPECT_FALSE(periods[0].clearedAt.isValid());
}

// FFFF is the missing sensor's "-00.01": a period of its own, not one below a low limit.
TEST(OutsidePeriods, AMissingSensorIsAPeriodOfItsOwn) {
    std::vector<Record> records = Series({2500, 2500, 2500});
    // Read as a signed number this is -1, below point 2's low of 0, so the wrong order of checks
    // would give a Low period.
    records[1].values[1] = 0xFFFF;
    const auto periods = OutsidePeriods(records, kStation, Limits());
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].point, 2);
    EXPECT_EQ(periods[0].limit, AlarmLimit::NoSensor);
    EXPECT_EQ(periods[0].raisedRecord, 2);
    EXPECT_EQ(periods[0].clearedRecord, 3);
}

TEST(OutsidePeriods, OfAStationTheLimitsDoNotNameAreNone) {
    EXPECT_TRUE(OutsidePeriods(Series({9000, 9000}), 22, Limits()).empty());
    EXPECT_TRUE(OutsidePeriods({}, kStation, Limits()).empty());
}

}  // namespace
