#include "ChartTexts.h"
#include "RecordDecode.h"
#include "RecordOutside.h"
#include "RecordSeries.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStation = 21;
// 2026-12-05 09:00 UTC, and every five minutes from there.
constexpr qint64 kNine = 1'796'461'200'000;
qint64 At(int record) {
    return kNine + qint64(record) * 5 * 60'000;
}

// Point 4 (index 3) over a high of 30.00 with a hysteresis of 1.00, raised after two
// records outside.
AlarmLimits Limits() {
    AlarmLimits limits;
    limits.stations[kStation].points[3] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 2};
    limits.stations[kStation].points[6] = PointLimits{.low = 500};
    return limits;
}

// A text export of the records with point 4 at the values given, one every five minutes;
// point 7 reads "-00.01" in the third, a missing sensor and never a value below its low.
RecordSeries Series(const std::vector<int>& point4, int firstNumber = 1) {
    QByteArray file;
    for (size_t k = 0; k < point4.size(); ++k) {
        std::vector<QString> values = ValuesFrom(2000);
        values[3] = FormatHundredths(point4[k]);
        if (k == 2) values[6] = QStringLiteral("-00.01");
        file += ExportLine(ChartDateText(At(int(k))), values, firstNumber + int(k));
    }
    return SeriesFromTextExport(file);
}

TEST(OutsideSpans, RunFromTheFirstRecordOutsideToTheRecordThatClearedIt) {
    // 31.00 from the fourth record; 29.50 is still within the hysteresis, 29.00 clears.
    const RecordSeries series = Series({2500, 2500, 2500, 3100, 3100, 3100, 2950, 2900, 2500});
    ASSERT_EQ(series.records.size(), 9u);
    const std::vector<OutsideSpan> spans = OutsideSpans(series, kStation, Limits());
    ASSERT_EQ(spans.size(), 1u) << "the missing sensor of point 7 is not shaded";
    EXPECT_EQ(spans[0].point, 3);
    EXPECT_EQ(spans[0].limit, AlarmLimit::High);
    EXPECT_EQ(spans[0].limitValue, 3000);
    EXPECT_EQ(spans[0].extreme, 3100);
    EXPECT_EQ(spans[0].fromMs, At(3));
    EXPECT_EQ(spans[0].toMs, At(7));
    EXPECT_FALSE(spans[0].open);
}

TEST(OutsideSpans, StillOutsideAtTheEndRunToTheLastRecord) {
    const std::vector<OutsideSpan> spans =
        OutsideSpans(Series({2500, 3200, 3300, 3100}), kStation, Limits());
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].fromMs, At(1));
    EXPECT_EQ(spans[0].toMs, At(3));
    EXPECT_TRUE(spans[0].open);
    EXPECT_EQ(spans[0].extreme, 3300);
}

TEST(OutsideSpans, ASingleRecordOutsideIsNoneAndNeitherIsAStationWithoutLimits) {
    EXPECT_TRUE(OutsideSpans(Series({2500, 3400, 2500, 3400, 2500}), kStation, Limits()).empty());
    EXPECT_TRUE(OutsideSpans(Series({3400, 3400, 3400}), 22, Limits()).empty());
    EXPECT_TRUE(OutsideSpans(RecordSeries{}, kStation, Limits()).empty());
}

// A text export may number its records from 0: the spans do not rest on the numbers.
TEST(OutsideSpans, DoNotDependOnTheNumbersTheRecordsCarry) {
    const std::vector<OutsideSpan> spans =
        OutsideSpans(Series({3100, 3100, 2500}, 0), kStation, Limits());
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].fromMs, At(0));
    EXPECT_EQ(spans[0].toMs, At(2));
    EXPECT_FALSE(spans[0].open);
}

}  // namespace
