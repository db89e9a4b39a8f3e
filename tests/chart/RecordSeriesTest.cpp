/*
 * Checks how recorder data becomes a chart series, whether it comes from a text export, from
 * record text, from records in memory or from text paired with records. Each route ends in a
 * RecordSeries: records with number, date, values in hundredths and a gap mark, and beside them
 * the entries that were skipped. MarkGaps also runs on hand-made series to pin down where gaps
 * fall. Finished series then go on to RecordCurves, which splits a point's curve into runs, and to
 * RecordCsvFile.
 */
#include "ChartTexts.h"
#include "RecordCsv.h"
#include "RecordCurves.h"
#include "RecordSeries.h"
#include "RecordTextSource.h"
#include "RecordTexts.h"
#include "TextExport.h"

#include <gtest/gtest.h>

namespace {

// Widened before the multiplication: an int holds the milliseconds of 35,791 minutes at most, and
// a test below asks for more than 29 million.
qint64 Minutes(int minutes) {
    return qint64(minutes) * 60'000;
}

TEST(SeriesFromTextExport, ReadsTheLinesTheTextExportWrites) {
    // The export's own output for three downloaded records, the second with a missing sensor.
    RecordBytes first, second, third;
    // The date bytes show their decimal digits in hex, so these read 2026-12-05 09:31. The first
    // record keeps the default of RecordBytes, 09:30.
    second.date = {0x26, 0x12, 0x05, 0x09, 0x31};
    third.date = {0x26, 0x12, 0x05, 0x09, 0x32};
    first.values[0] = 0x0102;   // 2.58
    second.values[0] = 0xFFFF;  // -00.01, no sensor
    third.values[19] = 0x2710;  // 100.00
    const QString text = first.piece() + second.piece() + third.piece();
    const QByteArray file = TextExportFile(ParseRecordText(text, 0, kRecorder20));

    const RecordSeries series = SeriesFromTextExport(file);
    EXPECT_TRUE(series.skipped.isEmpty()) << series.skipped.join('\n').toStdString();
    ASSERT_EQ(series.records.size(), 3u);
    EXPECT_EQ(series.records[0].number, 1);
    EXPECT_EQ(series.records[0].date, QStringLiteral("2026-12-05 09:30"));
    EXPECT_EQ(series.records[0].hundredths[0], 258);
    EXPECT_EQ(series.records[1].hundredths[0], kMissingSensor);
    EXPECT_EQ(series.records[2].hundredths[19], 10000);
    EXPECT_EQ(series.records[1].msecs - series.records[0].msecs, Minutes(1));
    EXPECT_EQ(series.intervalMs, Minutes(1));

    // The record text itself, through the exports' parse, gives the same records.
    const RecordSeries fromText = SeriesFromRecordText(text);
    ASSERT_EQ(fromText.records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fromText.records[i].msecs, series.records[i].msecs);
        EXPECT_EQ(fromText.records[i].hundredths, series.records[i].hundredths);
    }
}

struct DamagedLine {
    // Ends up in the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    QByteArray line;
    QString named;  // what the skipped entry says besides the line number
};

class DamagedLines : public ::testing::TestWithParam<DamagedLine> {};

// The damaged line stands between two good ones, which shows that reading goes on after it and
// that record 3 keeps the number written in its own line.
TEST_P(DamagedLines, AreSkippedAndNamedByTheirLineNumber) {
    QByteArray file = ExportLine(QStringLiteral("2026-12-05 09:30"), ValuesFrom(100), 1);
    file += GetParam().line;
    file += ExportLine(QStringLiteral("2026-12-05 09:32"), ValuesFrom(300), 3);
    const RecordSeries series = SeriesFromTextExport(file);
    ASSERT_EQ(series.records.size(), 2u);
    EXPECT_EQ(series.records[1].number, 3);
    ASSERT_EQ(series.skipped.size(), 1);
    EXPECT_TRUE(series.skipped[0].startsWith(QStringLiteral("第 2 行：")))
        << series.skipped[0].toStdString();
    EXPECT_TRUE(series.skipped[0].contains(GetParam().named)) << series.skipped[0].toStdString();
}

std::vector<QString> NineteenValues() {
    std::vector<QString> values = ValuesFrom(200);
    values.pop_back();
    return values;
}

// Index 4 is the point the message calls 5#, since points are counted from 1 for the reader.
std::vector<QString> OneValueNoNumber() {
    std::vector<QString> values = ValuesFrom(200);
    values[4] = QStringLiteral("2x.00");
    return values;
}

// A line that is no record line, or an incomplete one, gets a general message; a bad date, a bad
// value or a number out of range is quoted back. The lowest int is written -2147483647 - 1 because
// the literal 2147483648 does not fit an int, and the minus sign applies only after the literal is
// read.
INSTANTIATE_TEST_SUITE_P(
    TextExport, DamagedLines,
    ::testing::Values(
        DamagedLine{"no_quotes", "2026-12-05 09:31  01.00 @2\r\n", QStringLiteral("不是记录行")},
        DamagedLine{"cut_short",
                    ExportLine(QStringLiteral("2026-12-05 09:31"), NineteenValues(), 2),
                    QStringLiteral("不是完整的记录")},
        DamagedLine{"date_edited",
                    ExportLine(QStringLiteral("2026-13-05 09:31"), ValuesFrom(200), 2),
                    QStringLiteral("2026-13-05 09:31")},
        DamagedLine{"year_not_a_number",
                    ExportLine(QStringLiteral("20-6-12-31 09:31"), ValuesFrom(200), 2),
                    QStringLiteral("20-6-12-31 09:31")},
        DamagedLine{"value_edited",
                    ExportLine(QStringLiteral("2026-12-05 09:31"), OneValueNoNumber(), 2),
                    QStringLiteral("5# 的数值“2x.00”")},
        DamagedLine{"number_edited", "\"2026-12-05 09:31  01.00 @two\"\r\n",
                    QStringLiteral("不是完整的记录")},
        // The highest number an int holds has no neighbour after it.
        DamagedLine{"number_at_the_int_limit",
                    ExportLine(QStringLiteral("2026-12-05 09:31"), ValuesFrom(200), 2147483647),
                    QStringLiteral("记录号 2147483647 不在 0 到 9999999 之间")},
        DamagedLine{
            "number_below_zero",
            ExportLine(QStringLiteral("2026-12-05 09:31"), ValuesFrom(200), -2147483647 - 1),
            QStringLiteral("记录号 -2147483648")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SeriesFromRecordText, SkipsAndNamesARecordWhoseValuesRunOut) {
    RecordBytes whole;
    // A byte takes three characters in the text, a space and two hex digits, so 3 * 4 cuts four
    // bytes, two for each value.
    const QString cut = whole.piece().left(whole.piece().size() - 3 * 4);  // two values short
    const RecordSeries series = SeriesFromRecordText(whole.piece() + cut + whole.piece());
    ASSERT_EQ(series.records.size(), 2u);
    EXPECT_EQ(series.skipped, QStringList{QStringLiteral("第 2 条记录：不完整")});
    // The record left out is a gap: the numbers on both sides are not neighbours.
    EXPECT_TRUE(series.records[1].gapBefore);
}

TEST(SeriesFromRecords, NumbersThemAsTheMemoryDoesSoARecordTheDownloadLacksIsAGap) {
    // Records 1, 2 and 4 a minute apart (3 was never read), then 5 whose month byte 1A is no
    // date; point 1 of record 2 is FF38 (-2.00), point 20 of record 4 FFFF (no sensor).
    std::vector<Record> records;
    for (const int n : {1, 2, 4, 5}) {
        RecordBytes bytes;
        bytes.date[4] = std::uint8_t(0x30 + n);
        // Values are signed 16-bit hundredths: 0xFF38 is 65336, and 65336 - 65536 = -200.
        if (n == 2) bytes.values[0] = 0xFF38;
        if (n == 4) bytes.values[19] = 0xFFFF;
        if (n == 5) bytes.date[1] = 0x1A;
        records.push_back(*Record::FromData(n, bytes.bytes(), 20));
    }
    const RecordSeries series = SeriesFromRecords(records);
    ASSERT_EQ(series.records.size(), 3u);
    EXPECT_EQ(series.records[2].number, 4);
    EXPECT_EQ(series.records[0].date, QStringLiteral("2026-12-05 09:31"));
    EXPECT_EQ(series.records[1].hundredths[0], -200);
    EXPECT_EQ(series.records[2].hundredths[19], kMissingSensor);
    EXPECT_FALSE(series.records[1].gapBefore);
    // Records 2 and 4 are two minutes apart, which as a time step alone is no gap (see the Gaps
    // cases); the missing number 3 makes it one.
    EXPECT_TRUE(series.records[2].gapBefore);
    EXPECT_EQ(series.intervalMs, Minutes(1));
    // The record is named by its own number, 5, though it is fourth in the vector, and its month
    // appears as the hex digits of the byte.
    EXPECT_EQ(series.skipped,
              QStringList{QStringLiteral("第 5 条记录：日期“2026-1A-05 09:35”不是日期")});

    // While the record text is theirs the chart takes them; once edited, the text.
    QString text;
    for (const Record& record : records)
        text += RecordPiece(record);
    EXPECT_EQ(SeriesFromRecordSource({text, &records}).records[2].number, 4);
    // The date in the pattern limits the edit to record 2. If nothing matched, the text would
    // still be the records' own and the last record would keep number 4.
    text.replace(QStringLiteral(" 5B 26 12 05 09 32 FF 38"),
                 QStringLiteral(" 5B 26 12 05 09 32 00 38"));
    const RecordSeries edited = SeriesFromRecordSource({text, &records});
    ASSERT_EQ(edited.records.size(), 3u);
    EXPECT_EQ(edited.records[2].number, 3) << "the text counts its pieces";
    EXPECT_EQ(edited.records[1].hundredths[0], 0x38);
}

// Records a minute apart, except where the cases say otherwise.
struct GapCase {
    const char* what;
    // Record number first, then its time in minutes.
    std::vector<std::pair<int, int>> numberAndMinute;
    std::vector<bool> gapBefore;
};

class Gaps : public ::testing::TestWithParam<GapCase> {};

// Only number and time are filled in, so the marks rest on these two. MarkGaps works in place and
// sets both gapBefore and intervalMs.
TEST_P(Gaps, FallWhereRecordsAreMissingOrDatesJump) {
    RecordSeries series;
    for (const auto& [number, minute] : GetParam().numberAndMinute) {
        ChartRecord record;
        record.number = number;
        record.msecs = Minutes(minute);
        series.records.push_back(record);
    }
    MarkGaps(series);
    std::vector<bool> gaps;
    for (const ChartRecord& record : series.records)
        gaps.push_back(record.gapBefore);
    EXPECT_EQ(gaps, GetParam().gapBefore);
    EXPECT_EQ(series.intervalMs, Minutes(1));
}

// Two cases fix the limit for a one-minute interval: from minute 1 to 4 is three intervals and
// joins, from 1 to 5 is four and breaks. A skipped number breaks the curve though the clock moved
// one minute, and a clock going from 11 back to 2 breaks it though the numbers run on.
INSTANTIATE_TEST_SUITE_P(
    Records, Gaps,
    ::testing::Values(
        GapCase{"none", {{1, 0}, {2, 1}, {3, 2}, {4, 3}}, {false, false, false, false}},
        GapCase{"three_intervals_is_no_gap",
                {{1, 0}, {2, 1}, {3, 4}, {4, 5}},
                {false, false, false, false}},
        GapCase{"a_jump_of_four_intervals",
                {{1, 0}, {2, 1}, {3, 5}, {4, 6}},
                {false, false, true, false}},
        GapCase{"a_number_skipped", {{1, 0}, {2, 1}, {4, 2}, {5, 3}}, {false, false, true, false}},
        GapCase{
            "the_clock_set_back", {{1, 10}, {2, 11}, {3, 2}, {4, 3}}, {false, false, true, false}}),
    [](const auto& info) { return std::string(info.param.what); });

// The latest date belongs to the second record, so a span taken from the first and last records
// would end at 14:37 and leave 15:20 outside.
TEST(SeriesFromTextExport, KeepsRecordsOutOfDateOrderAndSpansFromTheEarliestToTheLatest) {
    // A recorder whose clock jumped ahead for one record and came back (the seed "a-jump").
    QByteArray file = ExportLine(QStringLiteral("2026-12-31 14:35"), ValuesFrom(2100), 1);
    file += ExportLine(QStringLiteral("2026-12-31 15:20"), ValuesFrom(2200), 2);
    file += ExportLine(QStringLiteral("2026-12-31 14:37"), ValuesFrom(2300), 3);
    const RecordSeries series = SeriesFromTextExport(file);
    ASSERT_EQ(series.records.size(), 3u);
    EXPECT_EQ(ChartDateText(series.earliestMs()), QStringLiteral("2026-12-31 14:35"));
    EXPECT_EQ(ChartDateText(series.latestMs()), QStringLiteral("2026-12-31 15:20"));
    EXPECT_FALSE(series.spansYears());
    // The date going back breaks the curve; every record is in it.
    EXPECT_TRUE(series.records[2].gapBefore);
    const std::vector<TrendRuns> curves =
        RecordCurves(series, {0}, series.earliestMs(), series.latestMs(), 800);
    ASSERT_EQ(curves.size(), 1u);
    size_t points = 0;
    for (const auto& run : curves[0])
        points += run.size();
    EXPECT_EQ(points, 3u);
}

// 2147483647 + 1 does not fit an int; wrapped round it would be the lowest int, the very number
// that comes second here, and the two would pass for neighbours.
TEST(MarkGaps, NumbersAtTheEndsOfWhatAnIntHoldsAreNoNeighbours) {
    RecordSeries series;
    for (const int number : {2147483647, -2147483647 - 1, 2147483647}) {
        ChartRecord record;
        record.number = number;
        // Times of 0, 1 and 2 minutes are evenly spaced, so only the numbers can cause the gaps.
        record.msecs = Minutes(int(series.records.size()));
        series.records.push_back(record);
    }
    MarkGaps(series);
    EXPECT_TRUE(series.records[1].gapBefore);
    EXPECT_TRUE(series.records[2].gapBefore);
    // With no two neighbours there is no step to take an interval from.
    EXPECT_EQ(series.intervalMs, 0);
}

TEST(RecordCurves, BreakAtEveryGapAndAtAMissingSensor) {
    QByteArray file;
    for (int minute = 0; minute < 10; ++minute) {
        // Minutes 0-3, then a jump to 20-25; point 2 has no sensor at minute 22.
        const int at = minute < 4 ? minute : minute + 16;
        std::vector<QString> values = ValuesFrom(1000 + minute);
        if (at == 22) values[1] = QStringLiteral("-00.01");
        // The numbers run from 1 to 10 without a hole, so the break after minute 3 comes from the
        // 17-minute jump alone.
        file += ExportLine(ChartDateText(Minutes(at) + Minutes(60 * 24 * 365 * 56)), values,
                           minute + 1);
    }
    const RecordSeries series = SeriesFromTextExport(file);
    ASSERT_EQ(series.records.size(), 10u);
    const std::vector<TrendRuns> curves =
        RecordCurves(series, {0, 1}, series.earliestMs(), series.latestMs(), 1000);
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(curves[0].size(), 2u);  // before and after the jump
    EXPECT_EQ(curves[0][0].size(), 4u);
    EXPECT_EQ(curves[0][1].size(), 6u);
    // The runs of point 2 are minutes 0-3, 20-21 and 23-25; the reading at minute 22 is in none of
    // them.
    ASSERT_EQ(curves[1].size(), 3u);  // and around the missing sensor
    EXPECT_EQ(curves[1][1].size(), 2u);
    EXPECT_EQ(curves[1][2].size(), 3u);
}

// Points are chosen by index from 0 but headed from 1, so {0, 4} gives 1# and 5#. ValuesFrom rises
// by one hundredth per point, which makes the fifth value -205 + 4 = -201, written -02.01. The
// three leading bytes are the UTF-8 byte order mark.
TEST(RecordCsvFile, WritesNumberDateAndTheValuesAsTheTextExport) {
    QByteArray file = ExportLine(QStringLiteral("2026-12-05 09:30"), ValuesFrom(-205), 7);
    const RecordSeries series = SeriesFromTextExport(file);
    const QByteArray csv = RecordCsvFile(series, {0, 4});
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF") + QStringLiteral("记录号,日期,1#,5#\r\n").toUtf8() +
                       "7,2026-12-05 09:30,-02.05,-02.01\r\n");
}

}  // namespace
