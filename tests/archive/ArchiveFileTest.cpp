// The SQLite file as users meet it: made where missing, refused when it is something else or
// damaged, and a full disk that loses nothing archived.
#include "Archive.h"
#include "ArchiveConnection.h"
#include "ArchiveFixtures.h"
#include "FullFileSystem.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

using namespace ArchiveFixtures;
using Kind = ArchiveProblem::Kind;

namespace {

ArchiveSettings At(const QString& file) {
    ArchiveSettings settings;
    settings.sqliteFile = file;
    return settings;
}

// Opens the archive or records a test failure and returns null, so a caller has to check the
// pointer before using it.
std::unique_ptr<Archive> OpenAt(const QString& file) {
    auto opened = Archive::Open(At(file), QStringLiteral("archive-tests"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Archive>>(opened));
}

// Begins a download for series 1 of "kiln", the name under which the full-disk test later reads
// its records back. A problem is recorded as a failure and an empty download returned.
ArchiveDownload Begin(Archive& archive) {
    DownloadStart start;
    start.recorder = QStringLiteral("kiln");
    start.series = 1;
    auto began = archive.beginDownload(start);
    if (auto* problem = std::get_if<ArchiveProblem>(&began)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return {};
    }
    return std::get<ArchiveDownload>(began);
}

// A file that cannot be read gives an empty array, so a comparison with the expected bytes fails
// instead of passing unnoticed.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ArchiveFile, IsMadeWithItsFolderWhereMissing) {
    TempProgramFolder folder;
    // Neither of the two folders in this path exists yet.
    const QString file = folder.filePath(QStringLiteral("share/recorder-companion/archive.sqlite"));
    auto archive = OpenAt(file);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(QFile::exists(file));
    ArchiveDownload download = Begin(*archive);
    EXPECT_EQ(archive->store(download, MadeRange(1, 3)).added, 3);
}

struct BadFileCase {
    const char* name;
    // A function, not the bytes themselves, so that the files are built when the case runs and not
    // while the suite is being registered.
    std::function<QByteArray()> bytes;
    Kind kind;
};

class ArchiveBadFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(ArchiveBadFileTest, IsRefusedNamingTheFileAndLeftAsItWas) {
    TempProgramFolder folder;
    const QString file = folder.filePath(QStringLiteral("archive.sqlite"));
    const QByteArray bytes = GetParam().bytes();
    folder.write(QStringLiteral("archive.sqlite"), bytes);
    auto opened = Archive::Open(At(file));
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(opened));
    const ArchiveProblem& problem = std::get<ArchiveProblem>(opened);
    EXPECT_EQ(problem.kind, GetParam().kind) << Describe(problem).toStdString();
    EXPECT_TRUE(Describe(problem).contains(file)) << Describe(problem).toStdString();
    // Refusing must not write: an attempt to set up or repair the file would show up as changed
    // bytes.
    EXPECT_EQ(Read(file), bytes);
}

QByteArray Damaged() {
    // A real archive whose schema page is overwritten halfway.
    TempProgramFolder folder;
    const QString file = folder.filePath(QStringLiteral("a.sqlite"));
    {
        auto archive = OpenAt(file);
        ArchiveDownload download = Begin(*archive);
        archive->store(download, MadeRange(1, 50));
        // Moves the content of the write-ahead log into the main file, which is the only one read
        // below. The block then closes the archive before the bytes are taken.
        archive->connection().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QByteArray bytes = Read(file);
    // An SQLite file begins with a header of 100 bytes. Starting at 120 leaves it whole, so the
    // file is still recognised as a database and counts as damaged, not as something else.
    for (qsizetype i = 120; i < 2400 && i < bytes.size(); ++i)
        bytes[i] = char(0xA5 ^ i);
    return bytes;
}

QByteArray Workbook() {
    // The head of a compound file, as a workbook export leaves it.
    QByteArray bytes = QByteArray::fromHex("D0CF11E0A1B11AE1");
    bytes.append(4096, '\0');
    return bytes;
}

// A sound SQLite database with a table that is not the archive's. It is opened through
// ArchiveConnection because Archive::Open would set up its own tables.
QByteArray Foreign() {
    TempProgramFolder folder;
    const QString file = folder.filePath(QStringLiteral("other.sqlite"));
    {
        auto connection = std::move(
            std::get<std::unique_ptr<ArchiveConnection>>(ArchiveConnection::Open(At(file))));
        connection->exec(QStringLiteral("CREATE TABLE customers (name TEXT)"));
        // Leaves write-ahead logging, so that the table is in the one file that is read below.
        connection->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    return Read(file);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveBadFileTest,
    testing::Values(BadFileCase{"TextFile", [] { return QByteArray(5000, 'x'); },
                                Kind::NotADatabase},
                    BadFileCase{"Workbook", Workbook, Kind::NotADatabase},
                    BadFileCase{"DamagedArchive", Damaged, Kind::Damaged},
                    BadFileCase{"AnotherProgramsDatabase", Foreign, Kind::ForeignDatabase}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(ArchiveFile, AFolderInTheFilesPlaceIsRefused) {
    TempProgramFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("archive.sqlite"));
    auto opened = Archive::Open(At(folder.filePath(QStringLiteral("archive.sqlite"))));
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(opened));
    EXPECT_EQ(std::get<ArchiveProblem>(opened).kind, Kind::CannotOpen);
}

// Fills the disk under an open archive, stores until one record fails, then makes room, opens the
// archive again and compares it with what had been reported as stored.
TEST(ArchiveFile, AFullDiskLosesNothingArchivedAndWritesNothingHalf) {
    // Room for the archive, its write-ahead log and its shared memory file.
    FullFileSystem disk(1024);
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QString file = disk.filePath(QStringLiteral("archive.sqlite"));
    // Declared outside the block because it is compared after the archive has been closed and
    // opened again.
    std::vector<Record> kept;
    {
        auto archive = OpenAt(file);
        ASSERT_TRUE(archive);
        ArchiveDownload download = Begin(*archive);
        ASSERT_EQ(archive->store(download, MadeRange(1, 20)).added, 20);
        kept = MadeRange(1, 20);
        disk.fill();
        // Stored one by one until the disk takes no more.
        StoreReport report;
        // Records go in singly because pages the database already owns may still take a few after
        // the disk is full. The limit of 5000 ends the loop if no store ever fails, and the check
        // of the kind below then fails the test.
        for (int number = 21; number < 5000 && !report.problem; ++number) {
            report = archive->store(download, Made(number));
            // Only a record whose store reported no problem counts as archived.
            if (!report.problem) kept.push_back(Made(number));
        }
        ASSERT_EQ(report.problem.kind, Kind::DiskFull) << Describe(report.problem).toStdString();
        EXPECT_TRUE(Describe(report.problem).contains(file));
        // Nothing more goes in once one failed.
        EXPECT_EQ(archive->store(download, Made(int(kept.size()) + 1)).problem.kind,
                  Kind::DiskFull);
    }
    // The first archive is closed by now. Removing the filler gives the reopened one room to work
    // in.
    QFile::remove(disk.filePath(QStringLiteral(".filler")));
    auto archive = OpenAt(file);
    ASSERT_TRUE(archive);
    const auto records = std::get<std::vector<ArchivedRecord>>(
        archive->records(QStringLiteral("kiln"), 0, std::numeric_limits<qint64>::max()));
    // Must hold before the loop, which uses one index for both lists. The records are expected in
    // the order they were stored.
    ASSERT_EQ(records.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(records[i].record, kept[i]);
    QSqlQuery check = archive->connection().prepare("PRAGMA integrity_check");
    // run gives back a problem, which counts as false when there is none.
    ASSERT_FALSE(archive->connection().run(check));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
}

}  // namespace
