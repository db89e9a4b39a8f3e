// The record chart on the archive: a recorder and a period, across downloads and clears.
#include "AnsweringFileChooser.h"
#include "Archive.h"
#include "ArchiveChartRow.h"
#include "ArchiveFixtures.h"
#include "ElidedLabel.h"
#include "PeriodFigures.h"
#include "ProgramFolder.h"
#include "RecordChartPanel.h"
#include "RecordChartWindow.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using ArchiveFixtures::MadeRange;

const QString kKiln = QStringLiteral("kiln");
const QDateTime kMarch1(QDate(2026, 3, 1), QTime(0, 0));

// Each test works on a real archive in its own temporary folder. The helpers open it afresh and
// let it go when they return, so the chart window reads what was stored on disk rather than
// sharing an open archive with the test.
class ArchiveChart : public ::testing::Test {
protected:
    // A problem is reported as a failure of the running test and comes back as null, which callers
    // have to check before use.
    std::unique_ptr<Archive> open() {
        auto opened = Archive::OpenFor(ProgramFolder{folder.path(), QString(), false},
                                       QStringLiteral("tests"));
        if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
            ADD_FAILURE() << Describe(*problem).toStdString();
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<Archive>>(opened));
    }
    /// A download of records into a series of the recorder.
    void store(const QString& recorder, int series, const std::vector<Record>& records) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test then
        // fails later on the records it misses.
        auto archive = open();
        ASSERT_TRUE(archive);
        DownloadStart start;
        start.recorder = recorder;
        start.series = series;
        auto began = archive->beginDownload(start);
        ASSERT_TRUE(std::holds_alternative<ArchiveDownload>(began));
        ArchiveDownload download = std::get<ArchiveDownload>(began);
        ASSERT_FALSE(archive->store(download, records).problem);
    }
    /// Two days of kiln a minute apart, a clear between them, and a day of another recorder.
    void fill() {
        // 1440 records a minute apart fill March 1 from 00:00 to 23:59, so series 2 begins exactly
        // one minute after series 1 ends.
        store(kKiln, 1, MadeRange(1, 1440, kMarch1));
        store(kKiln, 2, MadeRange(1, 1440, kMarch1.addDays(1), 1));
        store(QStringLiteral("press"), 1, MadeRange(1, 60, kMarch1.addDays(5)));
    }
    // Reads kiln's records past the chart, so that the expected figures come from the archive
    // itself. If the archive answers with a problem, std::get throws and the test fails.
    std::vector<ArchivedRecord> archived(const QDateTime& from, const QDateTime& to) {
        auto archive = open();
        auto records = archive->records(kKiln, from, to);
        return std::get<std::vector<ArchivedRecord>>(records);
    }

    TempProgramFolder folder;
    RecordingMessages messages;
    AnsweringFileChooser chooser;
    // Declared last because it is built from messages and chooser: members are constructed in the
    // order of declaration and destroyed in reverse, so both outlive the window.
    RecordChartWindow window{messages, chooser};
};

// The week ends on kiln's own last day, March 2, although press has records on March 6. The combo
// box still offers both recorders.
TEST_F(ArchiveChart, OpensOnTheRecordersLatestWeekAcrossTheClear) {
    fill();
    window.setArchive(folder.path(), [] { return kKiln; });
    ASSERT_TRUE(window.showArchive()) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    ArchiveChartRow& row = *window.archiveRow();
    EXPECT_EQ(row.ComboRecorder()->count(), 2);
    EXPECT_EQ(row.ComboRecorder()->currentText(), kKiln);
    EXPECT_EQ(row.period().kind, ArchivePeriod::Kind::Week);
    EXPECT_EQ(row.dateTo()->date(), QDate(2026, 3, 2));
    // Both days, and no break where the second series begins: its record 1 comes a minute
    // after the first series' last.
    const RecordSeries& series = window.series();
    // Two days of 1440 records make 2880, and index 1440 is the first record of series 2. Its
    // number starts at 1 again, so a gap has to be judged by time and not by number.
    ASSERT_EQ(series.records.size(), 2880u);
    EXPECT_EQ(series.records[1440].number, 1);
    EXPECT_FALSE(series.records[1440].gapBefore);
    EXPECT_EQ(std::count_if(series.records.begin(), series.records.end(),
                            [](const ChartRecord& r) { return r.gapBefore; }),
              0);
    // The figures are the period's, as the report computes them.
    const PeriodFigures figures = FiguresOf(archived(kMarch1, kMarch1.addDays(2)));
    // Extremes and their times must be equal exactly; the mean is a floating-point sum, so it gets
    // a tolerance.
    ASSERT_EQ(window.stats().size(), 20u);
    for (size_t p = 0; p < 20; ++p) {
        EXPECT_EQ(window.stats()[p].lowest, figures.points[p].lowest) << p;
        EXPECT_EQ(window.stats()[p].highest, figures.points[p].highest) << p;
        EXPECT_EQ(window.stats()[p].lowestMs, figures.points[p].lowestMs) << p;
        EXPECT_NEAR(window.stats()[p].mean, figures.points[p].mean, 1e-6) << p;
    }
    EXPECT_TRUE(window.windowTitle().contains(kKiln)) << window.windowTitle().toStdString();
    // The date under the pointer is made from the record's time.
    EXPECT_TRUE(window.recordCaption(0).contains(QStringLiteral("2026-03-01 00:00")))
        << window.recordCaption(0).toStdString();
}

// Setting a period alone loads nothing here: each change is followed by a click on the show
// button, whose result tells whether records were found.
TEST_F(ArchiveChart, ADayAPeriodAndEverythingAndZoomAsEver) {
    fill();
    window.setArchive(folder.path(), [] { return kKiln; });
    ASSERT_TRUE(window.showArchive());
    ArchiveChartRow& row = *window.archiveRow();
    // A day is given by its end date alone, and the start date stays null.
    row.setPeriod({ArchivePeriod::Kind::Day, QDate(), QDate(2026, 3, 2)});
    ASSERT_TRUE(row.cmdShowArchive_Click());
    ASSERT_EQ(window.series().records.size(), 1440u);
    // The day's first record has to be record 1 of series 2, at midnight, and not the last one of
    // March 1.
    EXPECT_EQ(window.series().records.front().msecs, *MadeRange(1, 1, kMarch1.addDays(1), 1)[0].dateMs());
    // The period starts before the first record and its last day counts in full, so the whole of
    // March 1 is found.
    row.setPeriod({ArchivePeriod::Kind::FromTo, QDate(2026, 2, 20), QDate(2026, 3, 1)});
    ASSERT_TRUE(row.cmdShowArchive_Click());
    EXPECT_EQ(window.series().records.size(), 1440u);
    row.setPeriod({ArchivePeriod::Kind::All, QDate(), QDate()});
    ASSERT_TRUE(row.cmdShowArchive_Click());
    EXPECT_EQ(window.series().records.size(), 2880u);
    // An hour zoomed into: the figures follow the records on screen.
    const qint64 from = window.series().records[600].msecs;
    // Index 600 is 10:00 on March 1, and 59 minutes more reach 10:59, which makes 60 records.
    window.zoomTo(from, from + 59 * 60'000);
    EXPECT_EQ(window.view().fromMs, from);
    const PeriodFigures hour =
        FiguresOf(archived(kMarch1.addSecs(600 * 60), kMarch1.addSecs(659 * 60)));
    EXPECT_EQ(window.stats()[3].highest, hour.points[3].highest);
    // A period without records says so and leaves the chart as it was.
    row.setPeriod({ArchivePeriod::Kind::Day, QDate(), QDate(2026, 4, 1)});
    EXPECT_FALSE(row.cmdShowArchive_Click());
    // Still the 2880 records of the period shown before: an empty result must not replace them.
    EXPECT_EQ(window.series().records.size(), 2880u);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("没有记录")));
}

// Looking must not create the database file, so the first part runs before fill stores anything.
// The second part then opens the chart from the panel.
TEST_F(ArchiveChart, ALookMakesNoArchiveAndAnEmptyBoxOpensOnTheArchive) {
    window.setArchive(folder.path(), [] { return kKiln; });
    EXPECT_FALSE(window.showArchive());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("archive.sqlite"))));

    fill();
    // The source gives an empty text, so the click has no downloaded records to draw and turns to
    // the archive for its 2880.
    RecordChartPanel panel([] { return RecordTextSource(QString(), nullptr); }, messages, chooser);
    panel.setArchive(folder.path(), [] { return kKiln; });
    panel.cmdRecordChart_Click();
    ASSERT_NE(panel.chartWindow(), nullptr);
    EXPECT_EQ(panel.chartWindow()->series().records.size(), 2880u);
    panel.chartWindow()->close();
}

}  // namespace
