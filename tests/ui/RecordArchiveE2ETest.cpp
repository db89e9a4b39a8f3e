// The record page's archive on the real serial stack and on a real PostgreSQL server: the
// window and a nightly recorder-cli filling one archive at once, and a server that goes away
// in the middle of a download.
#include "DownloadLine.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "RecordArchivePage.h"
#include "SimulatedLine.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlQuery>

namespace {

const QString kWindowsName = QStringLiteral("COM4-21");

class WindowAndCli : public testing::TestWithParam<ArchivePlace::Engine> {};

TEST_P(WindowAndCli, FillOneArchiveAtOnceEachRecordOnce) {
    ArchivePlace place(GetParam());
    if (!place.ready()) GTEST_SKIP() << place.whyNot().toStdString();
    constexpr int kRecords = 200;
    // The window's line, at the line's own time so that the two downloads overlap.
    SimulatedLine line;
    QString why;
    ASSERT_TRUE(line.start(SimulatedLine::Stations({21}) +
                               QStringList{"--records", QString::number(kRecords), "--line-time"},
                           &why))
        << why.toStdString();
    ASSERT_TRUE(line.sim.command(QStringLiteral("set 116 0")));
    line.engine.setEndOnWholeReply(true);
    RecordArchivePage page(line.engine, line.status);
    page.folder.write(QStringLiteral("archive.json"), ArchiveJson(place.settings()));

    // The nightly job's line and folder.
    CliInstall cli;
    cli.folder.write(QStringLiteral("archive.json"), ArchiveJson(place.settings()));
    SimulatorProcess nightlySim;
    const QString link = cli.folder.filePath(QStringLiteral("recorder.pty"));
    ASSERT_TRUE(nightlySim.start(link, {"--station", "21", "--records", QString::number(kRecords),
                                        "--line-time"}))
        << nightlySim.why().toStdString();
    ASSERT_TRUE(nightlySim.command(QStringLiteral("set 116 0")));
    cli.folder.write(QStringLiteral("ports.set"), QStringLiteral("4,\"%1\"\r\n").arg(link).toUtf8());
    QProcess nightly;
    nightly.setReadChannel(QProcess::StandardError);
    nightly.start(QStringLiteral(RECORDER_CLI_PATH),
                  {"download", "--new", "--recorder", "nightly", "--fast", "--folder",
                   cli.folder.path()});
    ASSERT_TRUE(nightly.waitForStarted());
    // It is storing its records when the window begins storing its own.
    QByteArray err;
    QDeadlineTimer deadline(60000);
    while (!err.contains("读取记录 20/200") && !deadline.hasExpired()) {
        nightly.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        err += nightly.readAllStandardError();
        ASSERT_EQ(nightly.state(), QProcess::Running) << err.constData();
    }
    page.readNew();
    if (nightly.state() != QProcess::NotRunning) {
        ASSERT_TRUE(nightly.waitForFinished(120000));
    }
    err += nightly.readAllStandardError();
    EXPECT_EQ(nightly.exitCode(), 0) << err.constData();
    EXPECT_TRUE(page.messages.shown.empty()) << page.said().toStdString();

    EXPECT_EQ(page.inTheBox(), Numbers(1, kRecords));
    EXPECT_EQ(page.archived(kWindowsName), Numbers(1, kRecords));
    EXPECT_EQ(page.archived(QStringLiteral("nightly")), Numbers(1, kRecords));
    auto archive = page.archive();
    ASSERT_TRUE(archive);
    QSqlQuery rows = archive->connection().prepare("SELECT count(*) FROM records");
    ASSERT_FALSE(archive->connection().run(rows));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 2 * kRecords);
}

INSTANTIATE_TEST_SUITE_P(Engine, WindowAndCli,
                         testing::Values(ArchivePlace::Engine::SQLite,
                                         ArchivePlace::Engine::PostgreSQL),
                         EngineName());

class ServerAway : public ::testing::Test, public EngineOnAFakePort {};

// The server stops between two records: the download goes on into the box, the archive keeps
// every record it took before, and the next download reads on from there.
TEST_F(ServerAway, MidDownloadCostsNoRecordOfTheBoxAndNothingHalf) {
    ArchivePlace place(ArchivePlace::Engine::PostgreSQL);
    if (!place.ready()) GTEST_SKIP() << place.whyNot().toStdString();
    port.forceOpen();
    FakeRecorder recorder(30, 21);
    bool stopped = false;
    port.setResponder([&](const QByteArray& frame) {
        if (recorder.asked.size() == 10 && !stopped) {
            stopped = true;
            EXPECT_TRUE(place.server()->stop(true)) << place.server()->why().toStdString();
        }
        return recorder(frame);
    });
    RecordArchivePage page(engine, status);
    page.folder.write(QStringLiteral("archive.json"), ArchiveJson(place.settings()));
    page.readNew();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(page.inTheBox(), Numbers(1, 30));
    EXPECT_TRUE(page.said().contains(place.settings().where())) << page.said().toStdString();
    EXPECT_TRUE(page.said().contains(QStringLiteral("记录没有全部存入档案")))
        << page.said().toStdString();

    ASSERT_TRUE(place.server()->start()) << place.server()->why().toStdString();
    const std::vector<int> kept = page.archived(kWindowsName);
    ASSERT_GE(kept.size(), 9u);
    ASSERT_LT(kept.size(), 30u);
    EXPECT_EQ(kept, Numbers(1, int(kept.size())));
    recorder.asked.clear();
    page.messages.shown.clear();
    page.readNew();
    EXPECT_EQ(recorder.asked, Numbers(int(kept.size()) + 1, 30, {1, int(kept.size())}));
    EXPECT_EQ(page.archived(kWindowsName), Numbers(1, 30));
    EXPECT_TRUE(page.messages.shown.empty()) << page.said().toStdString();
}

}  // namespace
