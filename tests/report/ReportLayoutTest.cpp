// The report laid out before painting: its figures against those computed here from the
// records, the gaps, the times outside the limits, and the records table over its pages.
#include "ArchiveFixtures.h"
#include "ExpectedFigures.h"
#include "ReportLayout.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace ArchiveFixtures;

namespace {

// The time of record 1 in the made records; the ones after it follow a minute apart.
const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0));

// Puts the records into one series, in the order given.
std::vector<ArchivedRecord> Archived(const std::vector<Record>& records, int series = 1) {
    std::vector<ArchivedRecord> archived;
    for (const Record& record : records)
        archived.push_back({series, record});
    return archived;
}

// Keeps the clock reading and only relabels it as UTC, without converting: 07:50 local becomes
// 07:50 UTC. This way a period's ends compare with the records by what the clock showed.
QDateTime Minute(const QDateTime& local) {
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

// The report is dated a month after the records, so its own date cuts nothing off a period unless
// a test moves it. Station 2 is also the station the limits test gives limits for.
ReportSource SourceOf(const std::vector<Record>& records) {
    ReportSource source;
    source.recorder = QStringLiteral("kiln");
    source.station = 2;
    source.records = Archived(records);
    source.archive = QStringLiteral("/srv/archive.sqlite");
    source.made = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    return source;
}

// Every table of the layout whose caption begins so, in page order.
std::vector<const ReportTable*> Tables(const ReportLayout& layout, const QString& caption) {
    // Matching the beginning takes in continued tables too: 记录 also finds 记录（续）.
    std::vector<const ReportTable*> tables;
    for (const ReportSheet& page : layout.pages)
        for (const ReportBlock& block : page.blocks)
            if (block.kind == ReportBlock::Kind::Table && block.table.caption.startsWith(caption))
                tables.push_back(&block.table);
    return tables;
}

// The tests look a line up in this list by its full wording, so a block with anything added would
// not be found.
QStringList Texts(const ReportLayout& layout) {
    QStringList texts;
    for (const ReportSheet& page : layout.pages)
        for (const ReportBlock& block : page.blocks)
            if (block.kind == ReportBlock::Kind::Text) texts << block.text;
    return texts;
}

// The time of record number, counted from 1, as the report writes it: At(1) is 08:00 and At(40) is
// 08:39 on the same day.
QString At(int number) {
    return kStart.addSecs(60LL * (number - 1)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

TEST(ReportLayout, EachPointsFiguresAreThoseOfItsRecords) {
    std::vector<Record> records = MadeRange(1, 300);
    // Point 4 at its lowest on record 40 (below zero) and at its highest first on record 200
    // and again on 250: the time is the first one's.
    records[39].values[3] = std::uint16_t(65536 - 725);
    // Records and points count from 1 but their vectors from 0, so [199].values[3] is point 4 of
    // record 200. The two equal highest values are there to catch a comparison that lets the later
    // one win.
    records[199].values[3] = 0x30FF;
    records[249].values[3] = 0x30FF;
    const ReportLayout layout = LayOutReport(SourceOf(records));
    const auto tables = Tables(layout, QStringLiteral("各测点"));
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]->rows.size(), 20u);
    for (int p = 0; p < 20; ++p)
        EXPECT_EQ(tables[0]->rows[size_t(p)].mid(0, 8), ExpectedPointRow(records, p)) << p + 1;
    // Written out by hand as well, so that a mistake shared by the report and ExpectedPointRow
    // would still show. The stored 65536 - 725 = 64811 has to be read as a signed 16-bit number of
    // hundredths, -725.
    EXPECT_EQ(tables[0]->rows[3][2], QStringLiteral("-7.25"));
    EXPECT_EQ(tables[0]->rows[3][5], At(200));
    // Point 20 has no sensor: no figures, every value counted as missing.
    EXPECT_EQ(tables[0]->rows[19][1], QStringLiteral("0"));
    // Each of the 300 records counts once as missing, and none of them enters the lowest, the
    // highest or the mean.
    EXPECT_EQ(tables[0]->rows[19][7], QStringLiteral("300"));
}

TEST(ReportLayout, TheRecordsTableGoesOnOverPagesEachWithItsHeader) {
    // A thousand records are enough to need more than two tables, so that there is a first, a
    // middle and a last one to check.
    const ReportLayout layout = LayOutReport(SourceOf(MadeRange(1, 1000)));
    const auto tables = Tables(layout, QStringLiteral("记录"));
    ASSERT_GT(tables.size(), 2u);
    QStringList header{QStringLiteral("轮"), QStringLiteral("条号"), QStringLiteral("日期")};
    for (int p = 1; p <= 20; ++p)
        header << QStringLiteral("%1#").arg(p);
    // The cast drops the fraction, as a row that fits only in part goes to the next page.
    const size_t perPage = size_t(
        (ReportPage::kContentHeight - ReportType::kCaptionHeight - ReportType::kHeaderRowHeight) /
        ReportType::kRecordRowHeight);
    // Index of the record the next table must begin with. Following it through the tables proves
    // that none is skipped or printed twice at a page break.
    size_t next = 0;
    for (size_t k = 0; k < tables.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(tables[k]->records);
        EXPECT_EQ(tables[k]->header, header);
        EXPECT_EQ(tables[k]->caption,
                  k == 0 ? QStringLiteral("记录") : QStringLiteral("记录（续）"));
        EXPECT_EQ(tables[k]->first, next);
        // The last table holds what is left over, so only the ones before it must be full.
        if (k + 1 < tables.size()) {
            EXPECT_EQ(tables[k]->count, perPage);
        }
        next += tables[k]->count;
    }
    EXPECT_EQ(next, 1000u);
    // The records begin a page of their own and end the report, a table a page.
    const size_t firstPage = layout.pages.size() - tables.size();
    for (size_t page = firstPage; page < layout.pages.size(); ++page) {
        // A record page holds its one table and nothing else, which is why the number of tables
        // gives the page the records begin on.
        ASSERT_EQ(layout.pages[page].blocks.size(), 1u) << page;
        EXPECT_EQ(layout.pages[page].blocks[0].top, 0);
    }
    // The tiny allowance is for rounding in the sums of heights, not for a block that really runs
    // over.
    for (const ReportSheet& page : layout.pages)
        for (const ReportBlock& block : page.blocks)
            EXPECT_LE(block.top + block.height, ReportPage::kContentHeight + 1e-9);
    // The index runs over the whole report and not over a page: 999 is record 1000, 999 minutes
    // after 08:00 and so 00:39 on the next day.
    EXPECT_EQ(layout.recordCells(999).mid(0, 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("1000"), At(1000)}));
    // Pages are indexed from 0 but printed from 1.
    EXPECT_EQ(layout.pageText(0), QStringLiteral("第 1 页，共 %1 页").arg(layout.pages.size()));
}

TEST(ReportLayout, GapsAreNamedWithTheRecordsAroundThemAndThePeriodsEnds) {
    // Records 41 to 50 are left out. Since the times go on by number, record 51 is at 08:50, 11
    // minutes after record 40, with 10 records lacking between them.
    std::vector<Record> records = MadeRange(1, 40);
    for (const Record& record : MadeRange(51, 100))
        records.push_back(record);
    ReportSource source = SourceOf(records);
    source.from = Minute(kStart.addSecs(-600));  // 07:50, ten minutes before record 1
    source.to = Minute(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));  // record 100 is 09:39
    const ReportLayout layout = LayOutReport(source);
    const auto tables = Tables(layout, QStringLiteral("缺记录"));
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<QStringList> expected{
        {"1", QStringLiteral("（时段开始 2026-03-01 07:50）"), At(1), "10",
         QStringLiteral("10 分钟")},
        {"2", At(40), At(51), "10", QStringLiteral("11 分钟")},
        {"3", At(100), QStringLiteral("（时段结束 2026-03-01 10:00）"), "21",
         QStringLiteral("21 分钟")}};
    // The first gap counts 07:50 to 07:59, ten records. The last counts 09:40 to 10:00 with the
    // period's end included, 21 records after the one at 09:39.
    EXPECT_EQ(tables[0]->rows, expected);
    // The sum of the three gaps: 10 + 10 + 21 = 41.
    EXPECT_TRUE(Texts(layout).contains(QStringLiteral("缺记录：3 处，约 41 条（见“缺记录”表）")));
    EXPECT_EQ(layout.period, QStringLiteral("2026-03-01 07:50 至 2026-03-01 10:00"));

    // A period that ends after the report is made lacks nothing after that.
    source.made = QDateTime(QDate(2026, 3, 1), QTime(9, 45));
    // The tables point into the layout, which must outlive them.
    const ReportLayout earlyLayout = LayOutReport(source);
    const auto early = Tables(earlyLayout, QStringLiteral("缺记录"));
    ASSERT_EQ(early.size(), 1u);
    ASSERT_EQ(early[0]->rows.size(), 3u);
    // Made at 09:45, the report can lack only the records of 09:40 to 09:45, six instead of 21.
    EXPECT_EQ(early[0]->rows[2][3], QStringLiteral("6"));
}

TEST(ReportLayout, RecordsWithoutGapsSayNoneAndGiveNoTable) {
    // Neither a period nor limits are given here, so the gaps can only be looked for between the
    // records themselves.
    const ReportLayout layout = LayOutReport(SourceOf(MadeRange(1, 50)));
    EXPECT_TRUE(Tables(layout, QStringLiteral("缺记录")).empty());
    EXPECT_TRUE(Texts(layout).contains(QStringLiteral("缺记录：没有")));
    EXPECT_TRUE(Texts(layout).contains(QStringLiteral("限值：未给出，不判断超限")));
    // With no gaps and no limits there is no further table to follow the chart on the first page.
    EXPECT_EQ(layout.pages.front().blocks.back().kind, ReportBlock::Kind::Chart);
}

TEST(ReportLayout, TimesOutsideTheLimitsAreListedAndTheValuesBeyondThemMarked) {
    std::vector<Record> records = MadeRange(1, 30);
    // Indexes 9 to 13 are records 10 to 14, with values from 25.09 to 25.13.
    for (int k = 9; k < 14; ++k)
        records[size_t(k)].values[2] = 2500 + std::uint16_t(k);  // point 3 above 20.00
    AlarmLimits limits;
    PointLimits high;
    // Limits are in hundredths like the values, so 2000 stands for 20.00.
    high.high = 2000;
    PointLimits low;
    low.low = 500;  // point 20's missing sensor is never below it
    limits.stations[2].points[2] = high;
    limits.stations[2].points[19] = low;
    ReportSource source = SourceOf(records);
    source.limits = limits;
    source.limitsFile = QStringLiteral("limits.json");
    const ReportLayout layout = LayOutReport(source);
    const auto tables = Tables(layout, QStringLiteral("超出限值"));
    ASSERT_EQ(tables.size(), 1u);
    // Point 20, watched, reads a missing sensor from the first record to the last.
    const std::vector<QStringList> expected{
        {"20#", QStringLiteral("缺传感器"), "", QStringLiteral("—"), At(1), At(1),
         QStringLiteral("时段结束时仍未恢复")},
        {"3#", QStringLiteral("超上限"), "20.00", "25.13", At(10), At(10), At(15)}};
    // 25.13 is the highest of the five values and comes from record 14. The last time is that of
    // record 15, the first one back within the limit. Point 20 has no such record, so words stand
    // in place of the time.
    EXPECT_EQ(tables[0]->rows, expected);
    EXPECT_TRUE(Texts(layout).contains(
        QStringLiteral("限值：limits.json，超出限值 1 次，缺传感器 1 次（见“超出限值”表）")));
    // Cell 8 is the one after the eight figures that ExpectedPointRow covers.
    EXPECT_EQ(Tables(layout, QStringLiteral("各测点"))[0]->rows[2][8],
              QStringLiteral("超上限 1 次"));
    // Both arguments count from 0. The records just before and just after the five are checked
    // too, which pins down both edges.
    EXPECT_FALSE(layout.beyondLimit(8, 2));
    EXPECT_TRUE(layout.beyondLimit(9, 2));
    EXPECT_TRUE(layout.beyondLimit(13, 2));
    EXPECT_FALSE(layout.beyondLimit(14, 2));
    // A missing sensor reads as -1 hundredths. A plain comparison with the low limit of 500 would
    // mark it, though it is no measured value.
    EXPECT_FALSE(layout.beyondLimit(9, 19));
    ASSERT_EQ(layout.view.outside.size(), 1u);

    // Limits of another station judge nothing, and say so.
    source.station = 3;
    // The same limits and values as before; only the station differs, and the limits hold an entry
    // for station 2 alone.
    const ReportLayout other = LayOutReport(source);
    EXPECT_TRUE(Tables(other, QStringLiteral("超出限值")).empty());
    EXPECT_TRUE(
        Texts(other).contains(QStringLiteral("限值：limits.json 中没有站号 3 的限值，不判断超限")));
    EXPECT_FALSE(other.beyondLimit(9, 2));
}

TEST(ReportLayout, RecordsOfTwoSeriesStandInDateOrderWithTheirSeries) {
    std::vector<ArchivedRecord> records = Archived(MadeRange(1, 20));
    // The second series numbers its records from 1 again and starts at 09:00, well after the first
    // one ends at 08:19. A record number alone therefore does not tell two records apart.
    for (const ArchivedRecord& record : Archived(MadeRange(1, 10, kStart.addSecs(3600), 7), 2))
        records.push_back(record);
    // SourceOf would put the records into series 1, so it is called with none and they are set
    // afterwards.
    ReportSource source = SourceOf({});
    source.records = records;
    const ReportLayout layout = LayOutReport(source);
    // Index 20 is the first record after the twenty of series 1, so it must show series 2 and
    // number 1.
    EXPECT_EQ(layout.recordCells(20).mid(0, 3),
              (QStringList{"2", "1", kStart.addSecs(3600).toString("yyyy-MM-dd HH:mm")}));
    // Three cells for series, number and date, then one for each of the 20 points.
    EXPECT_EQ(layout.recordCells(20).size(), 23);
    EXPECT_EQ(layout.recordCells(20)[3], QStringLiteral("12.24"));
}

}  // namespace
