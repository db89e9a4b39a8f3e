// The archive on a PostgreSQL server that refuses the login, is not there, or goes away in
// the middle of a download.
#include "ArchiveFixtures.h"
#include "ArchivePlace.h"
#include "LoopbackPort.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ArchiveFixtures;
using Kind = ArchiveProblem::Kind;

namespace {

// These tests stop the shared server or change its password file, so each one puts back what it
// altered before it ends. The place is made anew for each test, and with it an empty database.
class ArchiveServer : public testing::Test {
protected:
    void SetUp() override {
        place = std::make_unique<ArchivePlace>(ArchivePlace::Engine::PostgreSQL);
        if (!place->ready()) GTEST_SKIP() << place->whyNot().toStdString();
    }

    // Expects the opening to fail and hands back its problem. If the archive does open, that is
    // recorded as a failure and an empty problem is returned, so the caller's comparisons run on
    // without std::get throwing.
    ArchiveProblem openFails(const ArchiveSettings& settings) {
        auto opened = Archive::Open(settings);
        EXPECT_TRUE(std::holds_alternative<ArchiveProblem>(opened));
        return std::holds_alternative<ArchiveProblem>(opened) ? std::get<ArchiveProblem>(opened)
                                                              : ArchiveProblem{};
    }

    std::unique_ptr<ArchivePlace> place;
};

TEST_F(ArchiveServer, AWrongPasswordIsALoginRefusedNamingServerAndUser) {
    ArchiveSettings settings = place->settings();
    const QString wrong = place->folder() + QStringLiteral("/wrong-password");
    QFile file(wrong);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not-the-password\n");
    // Closing writes the buffered line to disk before the archive reads the file.
    file.close();
    // With wider permissions the file itself would be refused, as PasswordFile, and the login
    // would not be tried.
    QFile::setPermissions(wrong, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    settings.postgres.passwordFile = wrong;
    const ArchiveProblem problem = openFails(settings);
    EXPECT_EQ(problem.kind, Kind::LoginRefused);
    const QString words = Describe(problem);
    EXPECT_TRUE(words.contains(settings.where())) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("archive"))) << words.toStdString();
}

TEST_F(ArchiveServer, APasswordFileOthersCanReadIsNotUsed) {
    ArchiveSettings settings = place->settings();
    QFile::setPermissions(settings.postgres.passwordFile, QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ReadOther);
    // The file belongs to the server that other tests use too, so its permissions are put back
    // right after the attempt, before any expectation.
    const ArchiveProblem problem = openFails(settings);
    QFile::setPermissions(settings.postgres.passwordFile,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(problem.kind, Kind::PasswordFile);
    EXPECT_EQ(problem.password, PasswordFault::OpenToOthers);
}

TEST_F(ArchiveServer, NoServerAtThePortIsUnreachable) {
    ArchiveSettings settings = place->settings();
    // Host, user and password stay valid; the port alone is changed, so the failure can come from
    // nothing else.
    settings.postgres.port = FreeLoopbackPort();
    const ArchiveProblem problem = openFails(settings);
    EXPECT_EQ(problem.kind, Kind::ServerUnreachable);
    EXPECT_TRUE(Describe(problem).contains(settings.where()));
}

TEST_F(ArchiveServer, AServerGoneMidDownloadLosesNothingStoredAndStoresNothingHalf) {
    PostgresServer& server = *place->server();
    {
        auto archive = place->open();
        ASSERT_TRUE(archive);
        DownloadStart start;
        start.recorder = QStringLiteral("kiln");
        ArchiveDownload download = std::get<ArchiveDownload>(archive->beginDownload(start));
        // These ten are stored before the server goes and are what must still be there at the end.
        ASSERT_EQ(archive->store(download, MadeRange(1, 10)).added, 10);
        ASSERT_TRUE(server.stop(true)) << server.why().toStdString();
        // Five records in one call: none of them may be found later, not even the first.
        const StoreReport lost = archive->store(download, MadeRange(11, 15));
        EXPECT_EQ(lost.problem.kind, Kind::ConnectionLost) << Describe(lost.problem).toStdString();
        EXPECT_TRUE(Describe(lost.problem).contains(place->settings().where()));
        // Nothing more is tried once one store failed.
        EXPECT_EQ(archive->store(download, Made(16)).problem.kind, Kind::ConnectionLost);
        ASSERT_TRUE(server.start()) << server.why().toStdString();
        // The server is back, yet the download stays failed. A caller has to open the archive
        // again and begin a new download.
        EXPECT_EQ(archive->store(download, Made(11)).problem.kind, Kind::ConnectionLost);
    }
    auto archive = place->open();
    ASSERT_TRUE(archive);
    // A last number of 10 shows that neither the lost batch from 11 to 15 nor the later single
    // records left a trace, so a new download would read on from 11.
    const SeriesTail tail = std::get<SeriesTail>(archive->tail(QStringLiteral("kiln")));
    EXPECT_EQ(tail.last, 10);
    const auto records = std::get<std::vector<ArchivedRecord>>(
        archive->records(QStringLiteral("kiln"), 0, std::numeric_limits<qint64>::max()));
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records.back().record, Made(10));
}

TEST_F(ArchiveServer, AServerGoneInsideAnImportLeavesNoneOfIt) {
    PostgresServer& server = *place->server();
    auto archive = place->open();
    ASSERT_TRUE(archive);
    const ImportStart start{QStringLiteral("kiln"), QStringLiteral("archive-tests"), QString(),
                            QStringLiteral("old.txt")};
    bool stopped = false;
    auto imported =
        archive->importTextExport(start, TextExport(MadeRange(1, 1000)), [&](int done, int) {
            // Stops the server once, when some records are already written inside the open
            // transaction. Returning true matters: false would end the import as Stopped, and the
            // lost connection would not be met.
            if (done > 0 && !stopped) stopped = server.stop(true);
            return true;
        });
    ASSERT_TRUE(stopped) << server.why().toStdString();
    // std::get below would throw on a finished import, hence ASSERT.
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(imported));
    EXPECT_EQ(std::get<ArchiveProblem>(imported).kind, Kind::ConnectionLost);
    // Drops the dead connection, so that the check below runs on one opened after the restart.
    archive.reset();
    ASSERT_TRUE(server.start()) << server.why().toStdString();
    archive = place->open();
    ASSERT_TRUE(archive);
    // Not even the recorder's name remains, since it was added in the transaction that was lost.
    EXPECT_TRUE(std::get<std::vector<RecorderListing>>(archive->list()).empty());
}

}  // namespace
