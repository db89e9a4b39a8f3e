// The record chart on the archive of one recorder over a year at one record a minute
// (525,600 records of 20 points, a clear every night), as the window meets it: the chart's
// "显示档案" of a week and of the whole year up to the chart painted at its size in the
// window (the query, the series, the figures, the table, the curves), a zoom into the year,
// and a month exported from the archive as the record page writes it (text file, workbook)
// and as the chart saves its data (CSV). Each the median of several runs, SQLite.
#include "Archive.h"
#include "ArchiveBuilder.h"
#include "ArchiveChartRow.h"
#include "FileChooser.h"
#include "PeriodFigures.h"
#include "RecordChartWindow.h"
#include "RecordCsv.h"
#include "RecordParse.h"
#include "RecorderModel.h"
#include "RecordingMessages.h"
#include "TextExport.h"
#include "WorkbookExport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int kDays = 365;
constexpr int kRuns = 5;
using ArchiveBuilder::kStart;
using ArchiveBuilder::Take;

struct NoFiles : FileChooser {
    std::optional<QString> askSaveName(QWidget*, const FileQuestion&) override { return {}; }
    std::optional<QString> askOpenName(QWidget*, const FileQuestion&) override { return {}; }
};

double MedianMs(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    {
        std::unique_ptr<Archive> archive = Take(
            Archive::Open(ArchiveSettingsFile::Default(folder.path()), QStringLiteral("bench")));
        ArchiveBuilder::Build(*archive, QStringLiteral("kiln"), kDays);
    }
    RecordingMessages messages;
    NoFiles files;
    RecordChartWindow window(messages, files);
    window.setArchive(folder.path(), [] { return QStringLiteral("kiln"); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    ArchiveChartRow& row = *window.archiveRow();
    row.refresh();
    QWidget* chart = window.findChild<QWidget*>(QStringLiteral("chartView"));
    const auto show = [&](const ArchivePeriod& period) {
        row.setPeriod(period);
        if (!row.cmdShowArchive_Click()) std::exit(1);
        chart->grab();
    };
    const QDate lastDay = kStart.date().addDays(kDays - 1);
    int week = 0;
    const double weekMs = MedianMs([&] {
        // Another week each time, so no page of it is in the cache from the run before.
        show({ArchivePeriod::Kind::Week, QDate(), lastDay.addDays(-7 * (week++ % 40))});
    });
    const size_t weekRecords = window.series().records.size();
    const double yearMs = MedianMs([&] { show({ArchivePeriod::Kind::All, QDate(), QDate()}); });
    const size_t yearRecords = window.series().records.size();
    const qint64 first = window.series().earliestMs();
    const qint64 last = window.series().latestMs();
    int step = 0;
    const double zoomMs = MedianMs([&] {
        const qint64 from = first + (last - first) * (step++ % 9) / 10;
        window.zoomTo(from, from + (last - first) / 12);
        chart->grab();
    });

    std::unique_ptr<Archive> archive =
        Take(Archive::Open(ArchiveSettingsFile::Default(folder.path()), QStringLiteral("bench")));
    const QDateTime june(QDate(2025, 6, 1), QTime(0, 0));
    size_t monthRecords = 0;
    qint64 textBytes = 0;
    const double textMs = MedianMs([&] {
        const auto records =
            Take(archive->records(QStringLiteral("kiln"), june, june.addMonths(1).addSecs(-60)));
        std::vector<Record> plain;
        plain.reserve(records.size());
        for (const ArchivedRecord& archived : records)
            plain.push_back(archived.record);
        monthRecords = plain.size();
        textBytes = TextExportFile(ParseRecords(plain, 0, kBuiltRecorder)).size();
    });
    const double workbookMs = MedianMs([&] {
        const auto records =
            Take(archive->records(QStringLiteral("kiln"), june, june.addMonths(1).addSecs(-60)));
        std::vector<Record> plain;
        for (const ArchivedRecord& archived : records)
            plain.push_back(archived.record);
        // A sheet holds 65,536 rows: a month at one record a minute fits.
        if (RecordWorkbook(ParseRecords(plain, 0, kBuiltRecorder))
                .saveAs(folder.filePath(QStringLiteral("month.xls"))))
            std::exit(1);
    });
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 0);
    const double csvMs = MedianMs([&] {
        const auto records =
            Take(archive->records(QStringLiteral("kiln"), june, june.addMonths(1).addSecs(-60)));
        RecordCsvFile(ChartSeriesOf(records, false), all);
    });

    std::printf(
        "archive of one recorder, %d records a minute apart over a year, SQLite; median of %d\n",
        kDays * ArchiveBuilder::kPerDay, kRuns);
    std::printf("  chart on a week (%zu records), shown and painted:   %8.1f ms\n", weekRecords,
                weekMs);
    std::printf("  chart on the whole year (%zu records), painted:    %8.1f ms\n", yearRecords,
                yearMs);
    std::printf("  zoom into a month of the year's chart:               %8.1f ms\n", zoomMs);
    std::printf("  a month (%zu records) as the text export (%lld bytes): %6.1f ms\n", monthRecords,
                textBytes, textMs);
    std::printf("  a month as the workbook, saved:                      %8.1f ms\n", workbookMs);
    std::printf("  a month as the chart's CSV:                          %8.1f ms\n", csvMs);
    return 0;
}
