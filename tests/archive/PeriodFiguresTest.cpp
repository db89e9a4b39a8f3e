/*
 * Checks the figures computed from a period's records: extremes with their times, means, missing
 * values, gaps and undated records. The tests make records a minute apart, change a few by hand,
 * tag them with a series through Archived and compare the result of FiguresOf with values worked
 * out here.
 */
#include "ArchiveFixtures.h"
#include "PeriodFigures.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace ArchiveFixtures;

namespace {

// Time of record 1 when MadeRange gets no other start, so record n lies n - 1 minutes later.
const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0));

// Reads the wall clock as UTC, as the figures do, so the expected times don't shift with the time
// zone or summer time of the machine.
qint64 Ms(const QDateTime& local) {
    return QDateTime(local.date(), local.time(), QTimeZone::utc()).toMSecsSinceEpoch();
}

std::vector<ArchivedRecord> Archived(const std::vector<Record>& records, int series = 1) {
    std::vector<ArchivedRecord> archived;
    for (const Record& record : records)
        archived.push_back({series, record});
    return archived;
}

TEST(PeriodFigures, EachPointsExtremesMeanAndTheirTimesFromTheRecords) {
    std::vector<Record> records = MadeRange(1, 200);
    // Point 4's lowest at record 50 and highest at record 120, both negative and positive.
    records[49].values[3] = std::uint16_t(65536 - 1234);
    // 0x30FF is 12543 hundredths, the largest value before the sign rule turns negative. The 65536
    // - 1234 above reads as -1234.
    records[119].values[3] = 0x30FF;
    const PeriodFigures figures = FiguresOf(Archived(records));
    ASSERT_EQ(figures.points.size(), 20u);
    EXPECT_EQ(figures.records, 200);
    EXPECT_EQ(figures.intervalMs, 60000);
    EXPECT_TRUE(figures.gaps.empty());
    const PointStats& four = figures.points[3];
    EXPECT_EQ(four.lowest, -1234);
    EXPECT_EQ(four.lowestMs, Ms(kStart.addSecs(49 * 60)));
    EXPECT_EQ(four.highest, 0x30FF);
    EXPECT_EQ(four.highestMs, Ms(kStart.addSecs(119 * 60)));
    // The mean of every point computed here, from the raw values and the sign rule.
    for (int p = 0; p < 19; ++p) {
        double sum = 0;
        for (const Record& record : records)
            sum += double(record.hundredths(p));
        EXPECT_NEAR(figures.points[size_t(p)].mean, sum / 200, 1e-9) << p;
    }
    // Point 20 has no sensor: counted apart, no figures.
    EXPECT_EQ(figures.points[19].count, 0);
    EXPECT_EQ(figures.points[19].missing, 200);
}

// Missing records are counted from the time between neighbours, less one. Record 10 at 08:09 and
// record 13 at 08:12 are three minutes apart, so 2 are missing; the two hours before the new
// series are 120 minutes, so 119.
TEST(PeriodFigures, GapsWhereRecordsAreMissingAcrossSeries) {
    // Records 1 to 10, then 11 and 12 lost, then the rest; then a clear whose new series
    // begins two hours after the last record.
    std::vector<Record> first = MadeRange(1, 10);
    for (const Record& record : MadeRange(13, 30))
        first.push_back(record);
    std::vector<ArchivedRecord> records = Archived(first);
    const QDateTime later = kStart.addSecs(29 * 60 + 2 * 3600);
    for (const ArchivedRecord& record : Archived(MadeRange(1, 5, later, 1), 2))
        records.push_back(record);
    const PeriodFigures figures = FiguresOf(records);
    ASSERT_EQ(figures.gaps.size(), 2u);
    EXPECT_EQ(figures.gaps[0].afterMs, Ms(kStart.addSecs(9 * 60)));
    EXPECT_EQ(figures.gaps[0].beforeMs, Ms(kStart.addSecs(12 * 60)));
    EXPECT_EQ(figures.gaps[0].missing, 2);
    EXPECT_EQ(figures.gaps[1].missing, 119);
    EXPECT_EQ(figures.firstMs, Ms(kStart));
    EXPECT_EQ(figures.lastMs, Ms(later.addSecs(4 * 60)));
}

// The bad date costs only its own record, number 2. The chart leaves it out as well, so its index
// 1 is record 3 at 08:02.
TEST(PeriodFigures, ARecordWhoseDateIsNoDateIsCountedApart) {
    std::vector<Record> records = MadeRange(1, 3);
    records[1].date[2] = 0x32;  // day 32
    const PeriodFigures figures = FiguresOf(Archived(records));
    EXPECT_EQ(figures.records, 2);
    EXPECT_EQ(figures.undated, 1);
    EXPECT_EQ(ChartSeriesOf(Archived(records)).records[1].date, QStringLiteral("2026-03-01 08:02"));
}

// The 20 points are there even without records, so callers can index them without asking first.
TEST(PeriodFigures, NoRecordsGiveNoFigures) {
    const PeriodFigures figures = FiguresOf({});
    EXPECT_EQ(figures.records, 0);
    EXPECT_TRUE(figures.gaps.empty());
    EXPECT_EQ(figures.points.size(), 20u);
    EXPECT_EQ(figures.points[0].count, 0);
}

}  // namespace
