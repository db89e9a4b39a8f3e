// A month's report and a month's exports of one recorder at one record a minute, as a user
// meets them: recorder-cli report and archive export as whole processes on an archive of a
// year (525,600 records, built as bench-archive-year builds it), each the median of three
// runs, with the size of what they wrote; then the report's parts in this process (the
// records from the archive, the layout, the drawing).
#include "Archive.h"
#include "ArchiveBuilder.h"
#include "CliFolder.h"
#include "ProcessRun.h"
#include "ReportPdf.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using ArchiveBuilder::Take;

constexpr int kRuns = 3;
// Must name the same month as the dates written out in main, or the processes and the in-process
// parts would measure different spans.
const QString kMonth = QStringLiteral("2025-07");

// Runs the recorder-cli found in the folder kRuns times with the same arguments, one run after the
// other, and prints the medians of wall and CPU time. The first failed run ends the whole
// benchmark with status 1, so no median is ever taken over fewer runs. The output must be the path
// that the arguments also name, since it is used only to look up the size.
void Process(const QString& folder, const QString& what, const QStringList& arguments,
             const QString& output) {
    std::vector<double> wall, cpu;
    for (int run = 0; run < kRuns; ++run) {
        const ProcessCost cost =
            RunProcess(QDir(folder).filePath(QStringLiteral("recorder-cli")), arguments);
        if (!cost.ok) {
            std::fprintf(stderr, "recorder-cli %s failed\n", qPrintable(arguments.join(' ')));
            std::exit(1);
        }
        wall.push_back(cost.wallMs);
        cpu.push_back(cost.cpuMs);
    }
    // The size is read once, after the last run, in units of 1,000,000 bytes.
    std::printf("%-28s %8.0f ms wall, %8.0f ms cpu, %6.1f MB written\n", qPrintable(what),
                Median(wall), Median(cpu), double(QFileInfo(output).size()) / 1e6);
}

double Ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QGuiApplication, which picks its platform plugin while it is
    // constructed; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    if (!InstallCli(folder.path())) return 1;
    const QString name = QStringLiteral("kiln");
    {
        // The block drops this process's handle on the archive before the recorder-cli processes
        // open the same folder.
        auto archive = Take(
            Archive::Open(ArchiveSettingsFile::Default(folder.path()), QStringLiteral("bench")));
        QElapsedTimer build;
        build.start();
        ArchiveBuilder::Build(*archive, name, 365);
        std::printf("archive of a year built in %.1f s\n", Ms(build) / 1000);
    }
    const QString f = folder.path();
    const QStringList common{QStringLiteral("--recorder"), name, QStringLiteral("--month"), kMonth,
                             QStringLiteral("--folder"),   f};
    const QString pdf = QDir(f).filePath(QStringLiteral("month.pdf"));
    Process(f, QStringLiteral("report of a month"),
            QStringList{QStringLiteral("report")} + common + QStringList{"--pdf", pdf}, pdf);
    // Each kind serves as both option and file extension: "csv" gives --csv and month.csv.
    for (const char* kind : {"txt", "xls", "csv"}) {
        const QString out = QDir(f).filePath(QStringLiteral("month.") + QLatin1String(kind));
        Process(f, QStringLiteral("archive export --%1 a month").arg(QLatin1String(kind)),
                QStringList{QStringLiteral("archive"), QStringLiteral("export")} + common +
                    QStringList{QStringLiteral("--") + QLatin1String(kind), out},
                out);
    }

    // Opened again ahead of the timer, so the time for the records leaves out opening the archive.
    auto archive =
        Take(Archive::Open(ArchiveSettingsFile::Default(folder.path()), QStringLiteral("bench")));
    QElapsedTimer timer;
    timer.start();
    const QDateTime from(QDate(2025, 7, 1), QTime(0, 0));
    ReportSource source;
    source.recorder = name;
    source.station = 2;
    source.from = from;
    // From 00:00 on the 1st to 23:59 on the 31st there are 31 * 1440 = 44,640 minute marks,
    // counting both ends.
    source.to = QDateTime(QDate(2025, 7, 31), QTime(23, 59));
    source.records = Take(archive->records(name, *source.from, *source.to));
    source.made = QDateTime::currentDateTime();
    const double readMs = Ms(timer);
    // Counted now because the source is moved into the layout next and its records can't be relied
    // on afterwards.
    const size_t records = source.records.size();
    timer.restart();
    const ReportLayout layout = LayOutReport(std::move(source));
    const double layoutMs = Ms(timer);
    timer.restart();
    auto drawn = ReportPdf(layout, QStringLiteral("bench"));
    // The result holds either a problem or the PDF's bytes; std::get below would throw if a
    // problem were not handled first.
    if (auto* problem = std::get_if<ReportPdfProblem>(&drawn)) {
        std::fprintf(stderr, "%s\n", qPrintable(Describe(*problem)));
        return 1;
    }
    const QByteArray& bytes = std::get<QByteArray>(drawn);
    const double drawMs = Ms(timer);
    std::printf(
        "report of %zu records in this process: records %.0f ms, layout %.0f ms, drawing "
        "%.0f ms; %zu pages, %.1f MB, %.0f bytes a page\n",
        records, readMs, layoutMs, drawMs, layout.pages.size(), double(bytes.size()) / 1e6,
        double(bytes.size()) / double(layout.pages.size()));
    return 0;
}
