// recorder-cli download --new against the simulator on a pseudo-terminal, into an archive on
// SQLite and on a PostgreSQL server of the test's own: what is read, what is stored, once.
#include "ArchiveConnection.h"
#include "DownloadLine.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlQuery>

#include <csignal>

namespace {

const QString kKiln = QStringLiteral("kiln");

TEST_P(DownloadLine, TheSecondDownloadReadsOnlyTheNewRecords) {
    ASSERT_TRUE(startSimulator(30));
    reads();
    const CliResult first = download(kKiln);
    ASSERT_EQ(first.exitCode, 0) << first.errText().toStdString();
    // A recorder the archive does not know yet: nothing to check, every record once.
    EXPECT_EQ(reads(), Once(1, 30));
    EXPECT_EQ(series(kKiln, 1), memory());
    EXPECT_TRUE(first.errText().contains(QStringLiteral("新增 30 条")))
        << first.errText().toStdString();

    record(5);
    const CliResult second = download(kKiln);
    ASSERT_EQ(second.exitCode, 0) << second.errText().toStdString();
    // Record 1 tells the recorder apart, record 30 that no clear came between; then 31 to 35.
    EXPECT_EQ(reads(), Once(31, 35, {{1, 1}, {30, 1}}));
    EXPECT_EQ(series(kKiln, 1), memory());
    EXPECT_EQ(rows(), 35);
    EXPECT_TRUE(second.errText().contains(QStringLiteral("读了第 31 至 35 条")))
        << second.errText().toStdString();

    // Nothing new: the checks alone, and no file or record written.
    const CliResult third = download(kKiln, {"--txt", cli.folder.filePath("new.txt")});
    EXPECT_EQ(third.exitCode, 0) << third.errText().toStdString();
    EXPECT_EQ(reads(), (std::map<int, int>{{1, 1}, {35, 1}}));
    EXPECT_TRUE(third.errText().contains(QStringLiteral("没有新记录")))
        << third.errText().toStdString();
    EXPECT_FALSE(cli.folder.exists(QStringLiteral("new.txt")));
    EXPECT_EQ(rows(), 35);
}

TEST_P(DownloadLine, TheNewRecordsGoToTheExportsAsTheyDoForAReadAll) {
    ASSERT_TRUE(startSimulator(8));
    ASSERT_EQ(download(kKiln).exitCode, 0);
    record(3);
    const QString txt = cli.folder.filePath(QStringLiteral("new.txt"));
    const CliResult result = download(kKiln, {"--txt", txt});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Three lines ("date values@n"), each a record of the nine to eleven.
    EXPECT_EQ(lines.size(), 4);
    const std::vector<Record> all = memory();
    ASSERT_EQ(all.size(), 11u);
    for (int i = 0; i < 3 && i < int(lines.size()); ++i)
        EXPECT_TRUE(lines[i].mid(1).startsWith(all[size_t(8 + i)].dateText().toLatin1()))
            << lines[i].constData();
}

TEST_P(DownloadLine, AClearBetweenStartsTheNextSeriesFromRecordOne) {
    ASSERT_TRUE(startSimulator(30));
    ASSERT_EQ(download(kKiln).exitCode, 0);
    const std::vector<Record> before = memory();
    clearAndRecord(4);
    reads();
    const CliResult result = download(kKiln);
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("记录仪已清除过记录")))
        << result.errText().toStdString();
    // Record 1 differs from the archive's: a clear, and records 1 to 4 again, once each.
    EXPECT_EQ(reads(), Once(1, 4, {{1, 1}}));
    EXPECT_EQ(series(kKiln, 1), before);
    EXPECT_EQ(series(kKiln, 2), memory());
    EXPECT_EQ(rows(), 34);
}

// The count alone cannot tell this clear: the recorder holds as many records as before.
TEST_P(DownloadLine, AClearRefilledToTheSameCountIsCaught) {
    ASSERT_TRUE(startSimulator(10));
    ASSERT_EQ(download(kKiln).exitCode, 0);
    const std::vector<Record> before = memory();
    clearAndRecord(10);
    ASSERT_EQ(memory().size(), 10u);
    const CliResult result = download(kKiln);
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("记录仪已清除过记录")))
        << result.errText().toStdString();
    EXPECT_EQ(series(kKiln, 1), before);
    EXPECT_EQ(series(kKiln, 2), memory());
    EXPECT_NE(series(kKiln, 2), before);
}

// A recorder whose first record is not the archive's under that name, and which no clear
// explains (another station): refused before a record of it is read, the archive untouched.
TEST_P(DownloadLine, AnotherRecorderUnderTheNameIsRefused) {
    ASSERT_TRUE(startSimulator(12, {"--station", "22"}));
    ASSERT_EQ(download(kKiln).exitCode, 0);
    reads();
    const CliResult result = download(kKiln, {"--station", "22"});
    EXPECT_EQ(result.exitCode, 7) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("可能是另一台记录仪")))
        << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("档案中它的设备地址是 21")))
        << result.errText().toStdString();
    EXPECT_EQ(reads(), (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(rows(), 12);
    // Under a name of its own it goes in beside the first.
    EXPECT_EQ(download(QStringLiteral("press"), {"--station", "22"}).exitCode, 0);
    EXPECT_EQ(rows(), 24);
}

// The record that tells whether a clear came does not come: nothing is read, and a timeout
// is never taken for a clear.
TEST_P(DownloadLine, NoAnswerForRecordNReadsNothingAndStartsNoSeries) {
    ASSERT_TRUE(startSimulator(6));
    ASSERT_EQ(download(kKiln).exitCode, 0);
    record(2);
    ASSERT_TRUE(command(QStringLiteral("fault silent on record 6")));
    const CliResult result = download(kKiln);
    EXPECT_EQ(result.exitCode, 4) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("无法判断记录仪是否清除过记录")))
        << result.errText().toStdString();
    ASSERT_TRUE(command(QStringLiteral("fault off")));
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(series(kKiln, 2).size(), 0u);
    ASSERT_EQ(download(kKiln).exitCode, 0);
    EXPECT_EQ(series(kKiln, 1), memory());
}

TEST_P(DownloadLine, AReadAllWithARecorderFillsTheArchiveOnceAndWritesItsFiles) {
    ASSERT_TRUE(startSimulator(9));
    ASSERT_EQ(download(kKiln).exitCode, 0);
    record(2);
    const QString txt = cli.folder.filePath(QStringLiteral("all.txt"));
    const CliResult all = cli.run({"download", "--recorder", kKiln, "--txt", txt});
    ASSERT_EQ(all.exitCode, 0) << all.errText().toStdString();
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 11);
    EXPECT_EQ(series(kKiln, 1), memory());
    EXPECT_EQ(rows(), 11);
    EXPECT_TRUE(all.errText().contains(QStringLiteral("新增 2 条"))) << all.errText().toStdString();
}

TEST_P(DownloadLine, ADownloadKilledMidwayLeavesEveryRecordBeforeItOnceAndTheNextReadsOn) {
    // At the line's time a record takes a few tens of milliseconds: the kill falls midway.
    ASSERT_TRUE(startSimulator(300, {"--line-time"}));
    QProcess process;
    process.setWorkingDirectory(cli.folder.path());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(RECORDER_CLI_PATH), {"download", "--new", "--recorder", kKiln,
                                                      "--fast", "--folder", cli.folder.path()});
    ASSERT_TRUE(process.waitForStarted());
    // Progress lines come about every tenth of the way.
    QByteArray err;
    QDeadlineTimer deadline(60000);
    while (!err.contains("读取记录 90/300") && !deadline.hasExpired()) {
        process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        err += process.readAllStandardError();
        ASSERT_EQ(process.state(), QProcess::Running) << err.constData();
    }
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);

    const std::vector<Record> kept = series(kKiln, 1);
    const std::vector<Record> all = memory();
    ASSERT_EQ(all.size(), 300u);
    ASSERT_GE(kept.size(), 90u);
    ASSERT_LT(kept.size(), 300u);
    EXPECT_EQ(kept, std::vector<Record>(all.begin(), all.begin() + qsizetype(kept.size())));
    EXPECT_EQ(rows(), qint64(kept.size()));

    reads();
    const CliResult again = download(kKiln);
    ASSERT_EQ(again.exitCode, 0) << again.errText().toStdString();
    const int last = int(kept.size());
    EXPECT_EQ(reads(), Once(last + 1, 300, {{1, 1}, {last, 1}}));
    EXPECT_EQ(series(kKiln, 1), all);
    EXPECT_EQ(rows(), 300);
}

TEST_P(DownloadLine, ANewDownloadNeedsARecorderAndAnArchiveThatOpens) {
    ASSERT_TRUE(startSimulator(3));
    const CliResult nameless =
        cli.run({"download", "--new", "--txt", cli.folder.filePath("a.txt")});
    EXPECT_EQ(nameless.exitCode, 2) << nameless.errText().toStdString();
    EXPECT_TRUE(nameless.errText().contains(QStringLiteral("--recorder")))
        << nameless.errText().toStdString();
    reads();
    cli.folder.write(QStringLiteral("archive.json"), "{\"sqlite\": 7}");
    const CliResult refused = download(kKiln);
    EXPECT_EQ(refused.exitCode, 6) << refused.errText().toStdString();
    EXPECT_TRUE(refused.errText().contains(QStringLiteral("sqlite")))
        << refused.errText().toStdString();
    // Said before the line is asked anything.
    ASSERT_TRUE(command(QStringLiteral("normal")));
    for (const QString& printed : sim.output())
        EXPECT_FALSE(printed.startsWith(QStringLiteral("request"))) << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engine, DownloadLine,
                         testing::Values(ArchivePlace::Engine::SQLite,
                                         ArchivePlace::Engine::PostgreSQL),
                         EngineName());

}  // namespace
