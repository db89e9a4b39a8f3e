/*
 * Drives the chart window as a user would and compares what it holds, shows and saves with values
 * worked out here. Records reach it as downloaded record text or as a text export written to a
 * temporary folder; curves, figures table, legend, picture and CSV are then read back. Message
 * boxes and file dialogs are replaced by objects that record what was shown or asked and return a
 * prepared answer, so a test sets chooser.answer before it calls a command that asks for a file.
 * Later tests add alarm limits and check the shaded spans down to the pixels of the saved picture.
 */
#include "AnsweringFileChooser.h"
#include "ChartTexts.h"
#include "CurvePaint.h"
#include "ElidedLabel.h"
#include "Record.h"
#include "RecordChartPanel.h"
#include "RecordChartWindow.h"
#include "RecordPicture.h"
#include "RecordTexts.h"
#include "RecordingMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Twelve downloaded records a minute apart from 2026-12-05 09:00, with the recorder's
// clock 30 minutes further on after the sixth: point k of record i holds
// (i * 37 + k * 11) % 50 - 10 units and hundredths.
constexpr int kRecords = 12;

// 2026-12-05 00:00 UTC, and minutes from there.
constexpr qint64 kDay0 = 1'796'428'800'000;
// The factor is widened before the multiplication: from 35792 minutes on, the product would no
// longer fit a 32-bit int.
qint64 Minutes(int minutes) {
    return qint64(minutes) * 60'000;
}

// Record 7, point 2 gives 259 + 22 = 281, 281 % 50 = 31, less 10 is 21, so 2107 or 21.07. The
// hundredths carry the record index, so no two records hold the same value for a point and each
// extreme has one date. The value -1, which a missing sensor reads, does not come up either.
qint32 Value(int record, int point) {
    return ((record * 37 + point * 11) % 50 - 10) * 100 + record;
}

QString KnownRecordText() {
    QString text;
    for (int i = 0; i < kRecords; ++i) {
        RecordBytes record;
        // Index 5 is at 09:05 and index 6 at 09:36, which is the jump that the gap tests rely on.
        const int minute = i < 6 ? i : i + 30;
        // The date is packed two decimal digits to a byte: minute 37 becomes 3 * 16 + 7 = 0x37.
        // With twelve records the last minute is 41, so the hour stays 09.
        record.date = {0x26, 0x12, 0x05, std::uint8_t(0x09 + (minute / 60 == 0 ? 0 : 1)),
                       std::uint8_t((minute % 60 / 10) * 16 + minute % 10)};
        // Going through qint16 keeps negative values as 16-bit two's complement: -1000 is stored
        // as 64536.
        for (int k = 0; k < 20; ++k)
            record.values[size_t(k)] = std::uint16_t(qint16(Value(i, k)));
        text += record.piece();
    }
    return text;
}

// The window is handed messages and chooser when it is built, so both are declared before it;
// members are destroyed in reverse order, which also lets them outlive the window.
class RecordChart : public ::testing::Test {
protected:
    RecordingMessages messages;
    AnsweringFileChooser chooser;
    RecordChartWindow window{messages, chooser};
    QTemporaryDir dir;

    void SetUp() override {
        window.show();
        // Tests that read visibility, sizes or mouse positions need a window that is really on
        // screen. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    template <typename W>
    W* child(const char* name) {
        // A fatal assertion cannot be used in a function that returns a value, so a wrong name is
        // reported and nullptr still goes back to the caller.
        W* found = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Returns the full path of the new file. The local QFile closes at the end of the function, so
    // the bytes are on disk before the window opens the path.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

TEST_F(RecordChart, DrawsACurveAPointWithAPointARecordAndAGapWhereTheDatesJump) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(window.series().records.size(), size_t(kRecords));
    EXPECT_EQ(window.curves().size(), 20u);

    // The numbers are indexes from 0, and the curves come back in this order, one for each chosen
    // point.
    window.showPoints({0, 2, 4});
    const std::vector<TrendRuns> curves = window.curves();
    ASSERT_EQ(curves.size(), 3u);
    for (const TrendRuns& runs : curves) {
        // A curve is a list of runs, and a new run begins after a gap: here records 1 to 6 and 7
        // to 12.
        ASSERT_EQ(runs.size(), 2u) << "the jump of 30 minutes is a gap";
        EXPECT_EQ(runs[0].size(), 6u);
        EXPECT_EQ(runs[1].size(), size_t(kRecords - 6));
    }
    // Point 3 (index 2) of record 8: its date and value.
    const QPointF eighth = curves[1][1][1];
    // The x of a curve point is its date in milliseconds, which a double holds exactly at this
    // size. The y is in units, so the 2107 hundredths of Value(7, 2) must appear as 21.07.
    EXPECT_EQ(qint64(eighth.x()), window.series().records[7].msecs);
    EXPECT_DOUBLE_EQ(eighth.y(), Value(7, 2) / 100.0);
    EXPECT_EQ(window.series().records[7].date, QStringLiteral("2026-12-05 09:37"));
}

TEST_F(RecordChart, TheUsersTicksPickThePointsAndTheButtonBringsAllBack) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    auto* list = child<QListWidget>("lstPoints");
    ASSERT_EQ(list->count(), 20);
    EXPECT_EQ(list->item(19)->text(), QStringLiteral("20#"));
    // Changing the check state in code stands for the user's click; the view has to follow it at
    // once, without a further call.
    list->item(1)->setCheckState(Qt::Unchecked);
    list->item(5)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window.view().points.size(), 18u);
    EXPECT_EQ(window.curves().size(), 18u);

    auto* all = child<QPushButton>("cmdAllPoints");
    EXPECT_EQ(all->text(), QStringLiteral("全部测点"));
    all->click();
    EXPECT_EQ(window.view().points.size(), 20u);
    EXPECT_EQ(list->item(5)->checkState(), Qt::Checked);
}

TEST_F(RecordChart, FiguresOfThePointsEqualAReferenceForTheRecordsOnScreen) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    window.showPoints({1, 3, 19});
    // Works out the figures of the records from firstRecord to lastRecord, both included, and
    // compares them with the window's figures and with the table's cells. An assertion that fails
    // in here leaves the lambda, not the test.
    const auto check = [&](int firstRecord, int lastRecord) {
        ASSERT_EQ(window.stats().size(), 3u);
        auto* table = child<QTableWidget>("tblStats");
        ASSERT_EQ(table->rowCount(), 3);
        int row = 0;
        // The rows of the table follow the order of the points shown, so row counts up beside the
        // same list that was given to showPoints.
        for (const int point : {1, 3, 19}) {
            qint32 low = Value(firstRecord, point), high = low;
            int lowAt = firstRecord, highAt = firstRecord;
            double sum = 0;
            for (int i = firstRecord; i <= lastRecord; ++i) {
                const qint32 v = Value(i, point);
                if (v < low) low = v, lowAt = i;
                if (v > high) high = v, highAt = i;
                sum += v;
            }
            const PointStats& stats = window.stats()[size_t(row)];
            SCOPED_TRACE(testing::Message() << "point " << point + 1);
            EXPECT_EQ(stats.lowest, low);
            EXPECT_EQ(stats.highest, high);
            EXPECT_EQ(stats.lowestMs, window.series().records[size_t(lowAt)].msecs);
            EXPECT_EQ(stats.highestMs, window.series().records[size_t(highAt)].msecs);
            // The mean stays in hundredths, like the extremes. It is compared with a small
            // tolerance because the sums may be rounded differently.
            EXPECT_NEAR(stats.mean, sum / (lastRecord - firstRecord + 1), 1e-9);
            EXPECT_EQ(table->item(row, 0)->text(), QStringLiteral("%1#").arg(point + 1));
            EXPECT_EQ(table->item(row, 2)->text(), FormatHundredths(low));
            EXPECT_EQ(table->item(row, 3)->toolTip(), window.series().records[size_t(lowAt)].date);
            // The cell leaves out the year, here the first five characters "2026-", as all records
            // fall in one year; the tool tip keeps the full date.
            EXPECT_EQ(table->item(row, 3)->text(),
                      window.series().records[size_t(lowAt)].date.mid(5));
            EXPECT_EQ(table->item(row, 4)->text(), FormatHundredths(high));
            EXPECT_EQ(table->item(row, 5)->toolTip(), window.series().records[size_t(highAt)].date);
            ++row;
        }
    };
    // For index 1 the lowest value is -2.92, in record 9, and the highest 38.01, in record 2. The
    // zoom below leaves out record 9, so the lowest must change to the -0.96 of record 5.
    check(0, kRecords - 1);
    // Zoomed to records 2 to 8, across the jump, the table holds their figures alone.
    window.zoomTo(window.series().records[1].msecs, window.series().records[7].msecs);
    check(1, 7);
}

TEST_F(RecordChart, MarksAStuckPointAndAMissingSensor) {
    QByteArray file;
    for (int i = 0; i < 5; ++i) {
        // The base grows by 1.00 a record, so the points not overwritten below change from record
        // to record and must stay unmarked.
        std::vector<QString> values = ValuesFrom(100 * i);
        values[2] = QStringLiteral("21.00");
        // One missing reading among five is enough for the mark. The other four differ, 0, 1, 2
        // and 4 hundredths, so the point cannot pass for a stuck one.
        values[6] = i == 3 ? QStringLiteral("-00.01") : FormatHundredths(i);
        file += ExportLine(QStringLiteral("2026-12-05 09:0%1").arg(i), values, i + 1);
    }
    ASSERT_TRUE(window.openFile(write(QStringLiteral("marks.txt"), file)));
    auto* table = child<QTableWidget>("tblStats");
    ASSERT_EQ(table->rowCount(), 20);
    // Column 1 holds the mark and is empty for a point with nothing to report.
    EXPECT_EQ(table->item(0, 1)->text(), QString());
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("数值不变"));
    EXPECT_EQ(table->item(6, 1)->text(), QStringLiteral("缺传感器（-00.01）"));
    // Besides the text, a marked cell differs from a plain one in its background.
    EXPECT_NE(table->item(2, 1)->background(), table->item(0, 1)->background());
}

TEST_F(RecordChart, TheSavedPictureMarksTheStuckPointAndTheMissingSensorInItsLegend) {
    QByteArray file;
    for (int i = 0; i < 5; ++i) {
        std::vector<QString> values = ValuesFrom(100 * i);
        values[2] = QStringLiteral("21.00");
        values[6] = i == 3 ? QStringLiteral("-00.01") : FormatHundredths(i);
        file += ExportLine(QStringLiteral("2026-12-05 09:0%1").arg(i), values, i + 1);
    }
    ASSERT_TRUE(window.openFile(write(QStringLiteral("marks.txt"), file)));
    // The legend is built from the same series and view as the chart, so it can be checked as text
    // before any pixel is looked at. Its missing sensor mark is shorter than the table's: it
    // leaves out the reading in brackets.
    const std::vector<LegendEntry> legend = RecordLegend(window.series(), window.view());
    ASSERT_EQ(legend.size(), 20u);
    EXPECT_EQ(legend[0].text, QStringLiteral("1#"));
    EXPECT_FALSE(legend[0].marked);
    EXPECT_EQ(legend[2].text, QStringLiteral("3# 数值不变"));
    EXPECT_EQ(legend[6].text, QStringLiteral("7# 缺传感器"));
    EXPECT_TRUE(legend[2].marked && legend[6].marked);

    // The picture carries the marks on the figures table's colour, right of the plot.
    chooser.answer = dir.filePath(QStringLiteral("marks.png"));
    // The command takes its path from chooser.answer. Were nothing written there, the image read
    // back would be null.
    window.cmdSavePng_Click();
    const QImage image(*chooser.answer);
    ASSERT_FALSE(image.isNull());
    const QColor amber(255, 236, 179);
    // Only pixels of exactly this colour count, and only in the right half. The limit of 100 asks
    // for an area of colour and leaves room for the text drawn over it.
    int marked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            if (image.pixel(x, y) == amber.rgb()) ++marked;
    EXPECT_GT(marked, 100);
}

TEST_F(RecordChart, ARecordStandingAloneBetweenTwoGapsIsDrawnAsADot) {
    // Minutes 0 to 3, one record at minute 20, then 40 to 43: the one at 20 has gaps on
    // both sides, and nothing else lies within ten minutes of it.
    QByteArray file;
    int number = 1;
    // The record numbers run on without a jump, so the three runs below come from the dates alone:
    // four records, one, and four.
    for (const int minute : {0, 1, 2, 3, 20, 40, 41, 42, 43})
        file += ExportLine(ChartDateText(Minutes(minute) + kDay0), ValuesFrom(1000 + minute * 50),
                           number++);
    ASSERT_TRUE(window.openFile(write(QStringLiteral("alone.txt"), file)));
    window.showPoints({0});
    const std::vector<TrendRuns> curves = window.curves();
    ASSERT_EQ(curves[0].size(), 3u);
    ASSERT_EQ(curves[0][1].size(), 1u);

    const QSize size(1200, 600);
    const QImage image = RecordChartImage(window.series(), window.view(), size);
    // The width of the legend decides how much is left for the plot, so the area has to be worked
    // out from the same legend as the image.
    const QRectF plot =
        RecordPlotArea(QRectF(QPointF(), QSizeF(size)),
                       LegendWidth(RecordLegend(window.series(), window.view()), QFont()));
    const RecordChartView& view = window.view();
    // The view runs from minute 0 to minute 43, so the lone record lies 20/43 of the way across
    // the plot.
    const int x = int(plot.left() + plot.width() * double(Minutes(20) + kDay0 - view.fromMs) /
                                        double(view.toMs - view.fromMs));
    // Counts the pixels in the exact colour of the curve in a strip of 13 columns around the
    // record, over the whole height of the plot, so the test need not know the scale of the
    // values.
    int drawn = 0;
    for (int y = int(plot.top()); y < int(plot.bottom()); ++y)
        for (int dx = -6; dx <= 6; ++dx)
            if (image.pixel(x + dx, y) == PointColor(0).rgb()) ++drawn;
    EXPECT_GE(drawn, 9) << "a dot, not a lone pixel among the grid lines";
}

TEST_F(RecordChart, RecordsOutOfDateOrderAreDrawnReachedAndCounted) {
    // FUZZ_CORPUS has to be defined by the build as a string literal, as it is joined to the rest
    // of the path here.
    QFile seed(QStringLiteral(FUZZ_CORPUS "/fuzz-record-chart/a-jump"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(window.openFile(write(QStringLiteral("a-jump.txt"), seed.readAll())));
    ASSERT_EQ(window.series().records.size(), 3u);
    const qint64 late = window.series().records[1].msecs;  // 15:20, between 14:35 and 14:37
    // The view must reach from the earliest to the latest date. The last record in the file is at
    // 14:37, so taking first and last by position would cut off the one at 15:20.
    EXPECT_EQ(window.view().fromMs, window.series().records[0].msecs);
    EXPECT_EQ(window.view().toMs, late);
    EXPECT_TRUE(child<ElidedLabel>("lblSource")
                    ->fullText()
                    .contains(QStringLiteral("2026-12-31 14:35 至 2026-12-31 15:20")))
        << child<ElidedLabel>("lblSource")->fullText().toStdString();
    // Each point must account for all three records, as a reading or as a missing one; a search
    // that took the dates to be sorted could lose one.
    for (const PointStats& stats : window.stats())
        EXPECT_EQ(stats.count + stats.missing, 3) << "point " << stats.point + 1;
    // Zoomed to its own quarter hour, the late record is all there is.
    window.zoomTo(late - Minutes(10), late + Minutes(5));
    // The zoom asked for 15:10 to 15:25, and its end is brought back to the latest record. The two
    // records at 14:35 and 14:37 lie before it, so one reading is left.
    EXPECT_EQ(window.view().toMs, late);
    EXPECT_EQ(window.stats()[1].count, 1);
    EXPECT_EQ(window.stats()[1].lowestMs, late);
}

TEST_F(RecordChart, TheFiguresWriteTheMeanAsTheExtremesAndTheYearWhereTheRecordsSpanTwo) {
    QByteArray file;
    // Point 1: -0.02 once, 0.00 five times, a mean of -0.0033; point 2: 2.58 on average.
    const QStringList dates{"2026-12-31 23:57", "2026-12-31 23:58", "2026-12-31 23:59",
                            "2027-01-01 00:00", "2027-01-01 00:01", "2027-01-01 00:02"};
    for (int i = 0; i < 6; ++i) {
        std::vector<QString> values = ValuesFrom(0);
        // -00.02 is an ordinary reading, one hundredth below the -00.01 that marks a missing
        // sensor, so it has to count towards the lowest value and the mean.
        values[0] = i == 2 ? QStringLiteral("-00.02") : QStringLiteral("00.00");
        // Three readings of 255 and three of 262 give a mean of 258.5 hundredths, just on the
        // half.
        values[1] = FormatHundredths(255 + (i % 2 ? 7 : 0));
        file += ExportLine(dates[i], values, i + 1);
    }
    ASSERT_TRUE(window.openFile(write(QStringLiteral("new-year.txt"), file)));
    auto* table = child<QTableWidget>("tblStats");
    // The mean of -0.33 hundredths rounds to zero and must be written without a minus sign. In the
    // next row 258.5 is rounded up to 02.59.
    EXPECT_EQ(table->item(0, 6)->text(), QStringLiteral("00.00"));
    EXPECT_EQ(table->item(1, 6)->text(), QStringLiteral("02.59"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("-00.02"));
    // The records span two years, so the cell keeps the year that it leaves out elsewhere.
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("2026-12-31 23:59"));
    // 2.62 is reached at 23:58, 00:00 and 00:02; the first of the three is the one shown.
    EXPECT_EQ(table->item(1, 5)->text(), QStringLiteral("2026-12-31 23:58"));
}

TEST_F(RecordChart, TheTitleNamesTheRecordsShown) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("记录曲线 — 下载的记录"));
    EXPECT_EQ(window.view().title, window.windowTitle());
    // The first six characters are the name of the source with its full-width colon; the span of
    // dates may follow.
    EXPECT_EQ(child<ElidedLabel>("lblSource")->fullText().left(6), QStringLiteral("下载的记录："));
    const QString path = write(QStringLiteral("hall 3.txt"),
                               ExportLine(QStringLiteral("2026-12-05 09:00"), ValuesFrom(1), 1));
    ASSERT_TRUE(window.openFile(path));
    // A file is named without its folder, and the blank in its name is kept.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("记录曲线 — hall 3.txt"));
    EXPECT_EQ(window.view().title, window.windowTitle());
}

TEST_F(RecordChart, ADamagedLineInAnOpenedFileIsSkippedAndNamed) {
    QByteArray file = ExportLine(QStringLiteral("2026-12-05 09:00"), ValuesFrom(100), 1);
    // This line has a date and a number but not the 20 values, so it cannot be read as a record.
    file += "\"2026-12-05 09:01  garbled @2\"\r\n";
    file += ExportLine(QStringLiteral("2026-12-05 09:02"), ValuesFrom(300), 3);
    chooser.answer = write(QStringLiteral("old.txt"), file);
    window.cmdOpen_Click();
    ASSERT_EQ(chooser.asked.size(), 1u);
    // The chooser notes for each question whether it was about saving; this one must ask for a
    // file to open.
    EXPECT_FALSE(chooser.saving[0]);
    EXPECT_EQ(chooser.asked[0].filter, QStringLiteral("txt (*.txt)"));

    // A damaged line among good ones is reported in the label inside the window, not in a message
    // box that would have to be closed.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(window.series().records.size(), 2u);
    auto* skipped = child<QLabel>("lblSkipped");
    EXPECT_TRUE(skipped->isVisible());
    EXPECT_TRUE(skipped->text().contains(QStringLiteral("第 2 行")))
        << skipped->text().toStdString();
    // The numbers skip record 2: a gap.
    EXPECT_EQ(window.curves()[0].size(), 2u);
}

TEST_F(RecordChart, AFileWithoutRecordsIsRefusedAndWhatWasShownStays) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    // The file exists but holds no record, so the message has to name the line that could not be
    // read; the next call fails earlier, at opening the file. Each refusal adds one message, in
    // this order.
    EXPECT_FALSE(window.openFile(write(QStringLiteral("notes.txt"), "shopping list\r\n")));
    EXPECT_FALSE(window.openFile(dir.filePath(QStringLiteral("no-such.txt"))));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("第 1 行")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("no-such.txt")));
    EXPECT_TRUE(messages.shown[1].text.endsWith(QStringLiteral("打不开：没有这个文件或文件夹")))
        << messages.shown[1].text.toStdString();
    // A refused file must leave the earlier series in place, so the window may replace it only
    // after the new one has been read.
    EXPECT_EQ(window.series().records.size(), size_t(kRecords));
}

TEST_F(RecordChart, SavesThePictureAsShownAndTheRecordsAsCsvWhole) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    // Two points are chosen, which limits the columns of the CSV file below but not its rows.
    window.showPoints({0, 1});
    chooser.answer = dir.filePath(QStringLiteral("chart.png"));
    window.cmdSavePng_Click();
    const QImage image(*chooser.answer);
    ASSERT_FALSE(image.isNull());
    // The picture has the size of the chart on screen, in pixels.
    EXPECT_EQ(image.size(), window.findChild<QWidget*>(QStringLiteral("chartView"))->size());

    chooser.answer = dir.filePath(QStringLiteral("records.csv"));
    window.cmdSaveCsv_Click();
    QFile csv(*chooser.answer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each line, and the line end after
    // the last record yields one more, empty piece: 1 + 12 + 1 = 14.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), kRecords + 2);  // the header, the records, nothing after CR LF
    // The row holds the number, the date and the two chosen points: Value(0, 0) is -1000 and
    // Value(0, 1) is 100 hundredths.
    EXPECT_EQ(lines[1], "1,2026-12-05 09:00," + FormatHundredths(Value(0, 0)).toLatin1() + ',' +
                            FormatHundredths(Value(0, 1)).toLatin1() + '\r');
    // The titles tell the two questions apart and show that each command asked once.
    EXPECT_EQ(chooser.titles(),
              (QStringList{QStringLiteral("保存图片"), QStringLiteral("保存数据")}));
    EXPECT_TRUE(messages.shown.empty());

    // A folder that is not there: said, and nothing written.
    chooser.answer = dir.filePath(QStringLiteral("gone/records.csv"));
    window.cmdSaveCsv_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("没有保存")));
}

TEST_F(RecordChart, NamesTheRecordUnderThePointer) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    window.showPoints({0});
    auto* chart = window.findChild<QWidget*>(QStringLiteral("chartView"));
    ASSERT_NE(chart, nullptr);
    // The pointer over the plot, at the date of the fourth record.
    const QRectF plot = chart->rect().adjusted(64, 32, -64, -40);
    const RecordChartView& view = window.view();
    // The fourth record is 3 of 41 minutes into the view, so x is 3/41 of the way across the plot.
    const double x = plot.left() + plot.width() *
                                       double(window.series().records[3].msecs - view.fromMs) /
                                       double(view.toMs - view.fromMs);
    QTest::mouseMove(chart, QPoint(int(x), int(plot.center().y())));
    // Text and tool tip are joined, so the caption is found whichever of the two carries it in
    // full.
    const QString caption =
        child<QWidget>("lblCursor")->toolTip() + child<QLabel>("lblCursor")->text();
    EXPECT_TRUE(caption.contains(QStringLiteral("第 4 条"))) << caption.toStdString();
    // The argument is an index from 0 while the caption counts from 1. Value(3, 0) is 103, so the
    // caption ends in the text for 1.03.
    EXPECT_EQ(window.recordCaption(3),
              QStringLiteral("第 4 条  2026-12-05 09:03  1#: ") + FormatHundredths(Value(3, 0)));
}

TEST_F(RecordChart, ZoomsAndPansWithTheTrendChartsGestures) {
    ASSERT_TRUE(window.showRecordText(KnownRecordText()));
    auto* chart = window.findChild<QWidget*>(QStringLiteral("chartView"));
    ASSERT_NE(chart, nullptr);
    const QRectF plot = chart->rect().adjusted(64, 32, -64, -40);
    const qint64 first = window.series().earliestMs();
    const qint64 last = window.series().latestMs();
    ASSERT_EQ(window.view().fromMs, first);
    ASSERT_EQ(window.view().toMs, last);
    // Turns a pixel column into a date over the full range, so it holds for positions taken before
    // the first zoom; the drag below is the one step that uses it.
    const auto dateAt = [&](double x) {
        return first + qint64((x - plot.left()) / plot.width() * double(last - first));
    };

    // A drag over the middle half zooms into the dates it covers.
    const int from = int(plot.left() + plot.width() / 4);
    const int to = int(plot.left() + plot.width() * 3 / 4);
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(from, int(plot.center().y())));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(to, int(plot.center().y())));
    EXPECT_NEAR(double(window.view().fromMs), double(dateAt(from)), 60'000);
    EXPECT_NEAR(double(window.view().toMs), double(dateAt(to)), 60'000);
    // Taken after the drag, about 20.5 minutes; the steps for the arrow key and the wheel are
    // measured against it.
    const qint64 span = window.view().toMs - window.view().fromMs;

    // An arrow key moves a tenth of the span, the dates it shows stay as wide.
    const qint64 before = window.view().fromMs;
    // Key presses are meant for the widget with the focus, so the chart gets it first.
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_NEAR(double(window.view().fromMs - before), double(span) / 10, 1000);
    // The width must match to the millisecond: rounding both ends apart from each other would let
    // it drift with each key press.
    EXPECT_EQ(window.view().toMs - window.view().fromMs, span);

    // The wheel zooms in about the pointer; the right button zooms out, no wider than all.
    QWheelEvent wheel(plot.center(), chart->mapToGlobal(plot.center()), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    EXPECT_NEAR(double(window.view().toMs - window.view().fromMs), span / 1.25, 1000);
    // Four clicks are enough to get from there back to the full 41 minutes, and the view must then
    // stop exactly at the first and last record.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(chart, Qt::RightButton, {}, plot.center().toPoint());
    EXPECT_EQ(window.view().fromMs, first);
    EXPECT_EQ(window.view().toMs, last);
}

TEST(RecordChartButton, OpensTheChartOfThePagesRecordText) {
    RecordingMessages messages;
    AnsweringFileChooser chooser;
    QString text = KnownRecordText();
    // The lambda holds text by reference, so the panel sees what has been added to it each time it
    // asks.
    RecordChartPanel panel([&] { return text; }, messages, chooser);
    panel.show();
    EXPECT_EQ(panel.cmdRecordChart()->text(), QStringLiteral("记录曲线"));
    // The window is not made until the first click, so opening the page alone costs no chart.
    EXPECT_EQ(panel.chartWindow(), nullptr);
    panel.cmdRecordChart()->click();
    ASSERT_NE(panel.chartWindow(), nullptr);
    EXPECT_TRUE(panel.chartWindow()->isVisible());
    EXPECT_EQ(panel.chartWindow()->series().records.size(), size_t(kRecords));
    // A second click after more records came shows them.
    RecordBytes more;
    // 10:00 on the same day, after the last of the known records at 09:41, so the series grows by
    // one at its end.
    more.date = {0x26, 0x12, 0x05, 0x10, 0x00};
    text += more.piece();
    panel.cmdRecordChart()->click();
    // The panel has to fetch the text again on the second click; keeping the series of the first
    // would leave twelve records.
    EXPECT_EQ(panel.chartWindow()->series().records.size(), size_t(kRecords + 1));
    panel.chartWindow()->close();
}

}  // namespace

namespace {

// A text export with a known excursion: point 4 at 31.00 from 09:15 to 09:30, back at 25.00
// from 09:35, one record every five minutes from 09:00 to 10:00.
QByteArray ExcursionFile() {
    // Thirteen records, index 3 at 09:15 to index 6 at 09:30 outside the limit. The other points
    // hold one value throughout and have no limits set in ExcursionLimits.
    QByteArray file;
    for (int i = 0; i <= 12; ++i) {
        std::vector<QString> values = ValuesFrom(2000);
        values[3] = i >= 3 && i <= 6 ? QStringLiteral("31.00") : QStringLiteral("25.00");
        file += ExportLine(ChartDateText(kDay0 + Minutes(9 * 60 + 5 * i)), values, i + 1);
    }
    return file;
}

// High at 30.00 for index 3, raised after two records outside and cleared at 29.00 or below, so
// the return to 25.00 clears it at once. Recorder 22 is entered without any limit: it can be
// chosen but shades nothing.
AlarmLimits ExcursionLimits() {
    AlarmLimits limits;
    limits.stations[21].points[3] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 2};
    limits.stations[22] = {};
    return limits;
}

// The pixels of column x inside the plot that are not white.
int TintedIn(const QImage& image, const QRectF& plot, int x) {
    // Rows at the upper and lower edge of the plot are left out. Grid lines and the curve count as
    // tinted too, so callers compare with a share of the height and do not expect zero.
    int tinted = 0;
    for (int y = int(plot.top()) + 2; y < int(plot.bottom()) - 1; ++y)
        if (image.pixel(x, y) != QColor(Qt::white).rgb()) ++tinted;
    return tinted;
}

TEST_F(RecordChart, ShadesTheSpanOutsideTheLimitsOfTheRecorderChosenInTheWindowAndThePicture) {
    ASSERT_TRUE(window.openFile(write(QStringLiteral("excursion.txt"), ExcursionFile())));
    window.showPoints({3});
    auto* limits = child<QComboBox>("ComboLimits");
    // The one entry is the choice of no limits at all; each recorder named in the limits adds
    // another, which makes three below.
    EXPECT_EQ(limits->count(), 1) << "without limits the chart shades nothing";
    EXPECT_TRUE(window.view().outside.empty());

    window.setLimits(ExcursionLimits(), 21);
    ASSERT_EQ(limits->count(), 3);
    EXPECT_EQ(limits->currentText(), QStringLiteral("设备 21"));
    EXPECT_EQ(window.limitsStation(), 21);
    ASSERT_EQ(window.view().outside.size(), 1u);
    const OutsideSpan& span = window.view().outside[0];
    // The span starts with the first record outside, although the delay of two raises the alarm
    // only at 09:20, and it ends at the record that cleared it, not at the last one outside.
    EXPECT_EQ(span.fromMs, kDay0 + Minutes(9 * 60 + 15));
    EXPECT_EQ(span.toMs, kDay0 + Minutes(9 * 60 + 35));
    EXPECT_TRUE(window.view().title.contains(QStringLiteral("设备 21")));
    // The legend puts the point in front of the mark, while the table has the point in a column of
    // its own.
    EXPECT_EQ(RecordLegend(window.series(), window.view())[0].text, QStringLiteral("4# 超上限"));
    EXPECT_EQ(child<QTableWidget>("tblStats")->item(0, 1)->text(), QStringLiteral("超上限"));

    // The saved picture: the plot is tinted across the span, white beside it.
    chooser.answer = dir.filePath(QStringLiteral("excursion.png"));
    window.cmdSavePng_Click();
    const QImage image(*chooser.answer);
    ASSERT_FALSE(image.isNull());
    const RecordChartView& view = window.view();
    const QRectF plot = RecordPlotArea(QRectF(QPointF(), QSizeF(image.size())),
                                       LegendWidth(RecordLegend(window.series(), view), QFont()));
    // Gives the pixel column of a minute of the day. The view runs from 09:00 to 10:00, so 09:22
    // lies at 22/60 of the width.
    const auto column = [&](int minute) {
        return int(plot.left() + plot.width() * double(kDay0 + Minutes(minute) - view.fromMs) /
                                     double(view.toMs - view.fromMs));
    };
    const int height = int(plot.height());
    // 09:22 is well inside the shaded 09:15 to 09:35, and the two columns checked next lie 12 and
    // 8 minutes away from it. All three fall between records, clear of the edges of the span.
    EXPECT_GT(TintedIn(image, plot, column(9 * 60 + 22)), height * 8 / 10) << "inside the span";
    EXPECT_LT(TintedIn(image, plot, column(9 * 60 + 47)), height * 2 / 10) << "after it";
    EXPECT_LT(TintedIn(image, plot, column(9 * 60 + 7)), height * 2 / 10) << "before it";

    // Another recorder's limits, which name no point of these records, shade nothing; none
    // at all neither.
    window.shadeBy(22);
    EXPECT_TRUE(window.view().outside.empty());
    // 0 chooses no recorder, so the title has to lose its mention of limits as well as the chart
    // its shading.
    window.shadeBy(0);
    EXPECT_TRUE(window.view().outside.empty());
    EXPECT_FALSE(window.view().title.contains(QStringLiteral("限值")));
}

TEST_F(RecordChart, LimitsThatNameAnotherRecorderShadeByTheFirstTheyName) {
    ASSERT_TRUE(window.openFile(write(QStringLiteral("excursion.txt"), ExcursionFile())));
    // Recorder 5 is not among the limits, so the window falls back to the lowest number they name,
    // 21, and not to the choice without limits.
    window.setLimits(ExcursionLimits(), 5);
    EXPECT_EQ(window.limitsStation(), 21);
    EXPECT_EQ(window.view().outside.size(), 1u);
    // Opening other records keeps the choice and shades them by it.
    ASSERT_TRUE(window.openFile(write(QStringLiteral("again.txt"), ExcursionFile())));
    EXPECT_EQ(window.limitsStation(), 21);
    // The new file holds the same excursion, so one span shows that the spans were worked out
    // again for it without another call to setLimits.
    EXPECT_EQ(window.view().outside.size(), 1u);
}

}  // namespace
