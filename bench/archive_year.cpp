// The archive of one recorder over a year at one record a minute (525,600 records of 20
// points), in an SQLite file, and with --postgresql on a server of its own on 127.0.0.1:
// building it night by night (one download of a day's 1,440 records each, a clear between
// them), the tail and identity a download asks first, 60 records stored one by one as a
// nightly download of what is new stores them, a week's and the whole year's records as the
// chart asks for them (with their figures), a month as a text export, and the size on disk.
// Timed, each read the median of several runs.
#include "Archive.h"
#include "ArchiveBuilder.h"
#include "ArchiveConnection.h"
#include "PeriodExport.h"
#include "PeriodFigures.h"
#include "PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using ArchiveBuilder::kPerDay;
using ArchiveBuilder::kStart;
using ArchiveBuilder::Made;
using ArchiveBuilder::Take;

constexpr int kDays = 365;
constexpr int kRuns = 5;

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

void Measure(const ArchiveSettings& settings, const char* engine) {
    const QString name = QStringLiteral("kiln");
    std::unique_ptr<Archive> archive = Take(Archive::Open(settings, QStringLiteral("bench")));
    QElapsedTimer build;
    build.start();
    int minute = ArchiveBuilder::Build(*archive, name, kDays);
    const double buildS = double(build.nsecsElapsed()) / 1e9;
    const int total = kDays * kPerDay;
    std::printf("%s: built %d records in %.1f s (%.1f us a record, one transaction a day)\n",
                engine, total, buildS, buildS * 1e6 / total);

    const double tailMs = MedianMs([&] { Take(archive->tail(name)); });
    RecorderTells told{2, 60, Made(1, kStart.addDays(kDays - 1), 0)};
    const double identifyMs = MedianMs([&] { Take(archive->identify(name, told)); });
    std::printf("%s: tail %.2f ms, identity check %.2f ms\n", engine, tailMs, identifyMs);

    // The nightly download of what is new: 60 records, each stored as it comes.
    DownloadStart start;
    start.recorder = name;
    start.series = kDays;
    ArchiveDownload nightly = Take(archive->beginDownload(start));
    QElapsedTimer each;
    each.start();
    for (int number = kPerDay + 1; number <= kPerDay + 60; ++number, ++minute)
        archive->store(nightly, Made(number, kStart.addSecs(60LL * minute), minute));
    std::printf("%s: 60 new records stored one by one: %.1f ms (%.2f ms a record)\n", engine,
                double(each.nsecsElapsed()) / 1e6, double(each.nsecsElapsed()) / 1e6 / 60);

    const QDateTime weekFrom = kStart.addDays(200);
    std::vector<ArchivedRecord> week;
    const double weekMs = MedianMs(
        [&] { week = Take(archive->records(name, weekFrom, weekFrom.addSecs(7 * 86400 - 60))); });
    const double weekChartMs = MedianMs([&] {
        const auto records =
            Take(archive->records(name, weekFrom, weekFrom.addSecs(7 * 86400 - 60)));
        const RecordSeries series = ChartSeriesOf(records);
        const PeriodFigures figures = FiguresOf(records);
        (void)series;
        (void)figures;
    });
    std::printf(
        "%s: a week (%zu records): query %.1f ms; with the chart's series and the "
        "figures %.1f ms\n",
        engine, week.size(), weekMs, weekChartMs);
    std::vector<ArchivedRecord> year;
    const double yearMs = MedianMs([&] { year = Take(archive->records(name, 0, 0x9912312359)); });
    const double yearChartMs = MedianMs([&] {
        const auto records = Take(archive->records(name, 0, 0x9912312359));
        const RecordSeries series = ChartSeriesOf(records);
        const PeriodFigures figures = FiguresOf(records);
        (void)series;
        (void)figures;
    });
    std::printf(
        "%s: the year (%zu records): query %.0f ms; with the chart's series and the "
        "figures %.0f ms\n",
        engine, year.size(), yearMs, yearChartMs);

    const QDateTime monthFrom = kStart.addMonths(6);
    QByteArray file;
    size_t monthRecords = 0;
    const double monthMs = MedianMs([&] {
        const auto records =
            Take(archive->records(name, monthFrom, monthFrom.addMonths(1).addSecs(-60)));
        monthRecords = records.size();
        file = PeriodExport::TextFile(records);
    });
    std::printf("%s: a month as a text export (%zu records, %lld bytes): %.0f ms\n", engine,
                monthRecords, qint64(file.size()), monthMs);

    if (settings.engine == ArchiveSettings::Engine::SQLite) {
        archive->connection().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const qint64 bytes = QFileInfo(settings.sqliteFile).size();
        std::printf("%s: %.1f MB on disk, %.1f bytes a record\n", engine, double(bytes) / 1e6,
                    double(bytes) / (total + 60));
    } else {
        QSqlQuery size =
            archive->connection().prepare("SELECT pg_database_size(current_database())");
        if (!archive->connection().run(size) && size.next())
            std::printf("%s: %.1f MB in the database, %.1f bytes a record\n", engine,
                        size.value(0).toDouble() / 1e6, size.value(0).toDouble() / (total + 60));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    Measure(ArchiveSettingsFile::Default(folder.path()), "SQLite");
    if (!app.arguments().contains(QStringLiteral("--postgresql"))) return 0;
    PostgresServer server;
    if (!server.start() ||
        !server.run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE bench"))) {
        std::fprintf(stderr, "%s\n", server.why().toUtf8().constData());
        return 1;
    }
    ArchiveSettings settings;
    settings.engine = ArchiveSettings::Engine::PostgreSQL;
    settings.postgres.host = server.host();
    settings.postgres.port = server.port();
    settings.postgres.database = QStringLiteral("bench");
    settings.postgres.user = server.user();
    settings.postgres.passwordFile = server.passwordFile();
    Measure(settings, "PostgreSQL");
    return 0;
}
