// recorder-cli archive as a process on a real archive: an SQLite file in its program folder,
// or a database on a PostgreSQL server the test starts on the loopback address.
#include "ArchiveCliFixture.h"
#include "ArchiveConnection.h"
#include "ArchiveFixtures.h"
#include "ExportRuns.h"
#include "LoopbackPort.h"
#include "RecordCsv.h"
#include "RecordSeries.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <numeric>

using namespace ArchiveFixtures;

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0));
// Later than the last record of a 100-record series begun at kStart, 09:39, so the two series do
// not overlap in time.
const QDateTime kAfterClear = kStart.addSecs(3 * 3600);  // 11:00

// The text export the record page writes for records that the box holds.
QByteArray PageText(const std::vector<Record>& records, const QString& path) {
    const ExportOutcome outcome =
        RunTextExport(RecordText(records), kRecorder20, QStringLiteral("0"), path);
    // EXPECT rather than ASSERT, as the function returns a value; if the export fails, the
    // caller's comparison still runs.
    EXPECT_TRUE(outcome.written()) << outcome.message.toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that is missing or cannot be opened reads as empty, the same as an empty one. Tests that
// compare against it need a side known to have content, or mean "still absent" by it.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The three files are compared byte for byte with what the export functions produce from the same
// records, so the command may not format anything in its own way.
TEST_P(ArchiveCli, ExportOfAWholeSeriesIsWhatTheRecordPageWritesForIt) {
    const std::vector<Record> records = MadeRange(1, 200);
    store(QStringLiteral("kiln"), 1, records);
    const CliResult result = run({"archive", "export", "--recorder", "kiln", "--txt", path("a.txt"),
                                  "--xls", path("a.xls"), "--csv", path("a.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("200 条记录已写入")))
        << result.errText().toStdString();

    EXPECT_EQ(Read(path("a.txt")), PageText(records, path("page.txt")));
    // A folder of its own for the second workbook: RunWorkbookExport is given only a folder and
    // reports in book.path which file it wrote.
    QTemporaryDir page;
    const ExportOutcome book = RunWorkbookExport(RecordText(records), kRecorder20,
                                                 QStringLiteral("0"), page.path(), kStart);
    ASSERT_TRUE(book.written()) << book.message.toStdString();
    EXPECT_EQ(Read(path("a.xls")), Read(book.path));
    // Point indices 0 to 19, so the table is expected to have a column for each of the recorder's
    // twenty points.
    std::vector<int> points(20);
    std::iota(points.begin(), points.end(), 0);
    EXPECT_EQ(Read(path("a.csv")),
              RecordCsvFile(SeriesFromRecordText(RecordText(records)), points));
}

// The first series runs from 08:00 to 09:39 and the second, after the clear, from 11:00 to 11:49.
// Numbers start again at 1 in the second, so only the dates can put the records of both in order.
TEST_P(ArchiveCli, ExportOfAPeriodAcrossAClearTakesItsRecordsInDateOrder) {
    const std::vector<Record> first = MadeRange(1, 100);
    const std::vector<Record> second = MadeRange(1, 50, kAfterClear, 1);
    store(QStringLiteral("kiln"), 1, first);
    store(QStringLiteral("kiln"), 2, second);
    // From record 61 of the first series (09:00) to record 10 of the second (11:09), both in.
    std::vector<Record> expected(first.begin() + 60, first.end());
    expected.insert(expected.end(), second.begin(), second.begin() + 10);
    // Record 61 is 60 minutes after 08:00 and record 10 of the second series 9 minutes after
    // 11:00, which makes 40 + 10 = 50 records. The bounds are given once with a space and once
    // with a T, and both forms must be understood.
    const CliResult result =
        run({"archive", "export", "--recorder", "kiln", "--from", "2026-03-01 09:00", "--to",
             "2026-03-01T11:09", "--txt", path("period.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_EQ(Read(path("period.txt")), PageText(expected, path("page.txt")));

    // The whole day takes in both series, 100 + 50 records, again in date order.
    std::vector<Record> day = first;
    day.insert(day.end(), second.begin(), second.end());
    ASSERT_EQ(run({"archive", "export", "--recorder", "kiln", "--day", "2026-03-01", "--txt",
                   path("day.txt")})
                  .exitCode,
              0);
    EXPECT_EQ(Read(path("day.txt")), PageText(day, path("page-day.txt")));
}

TEST_P(ArchiveCli, ListNamesEachRecordersSeriesWithTheirCountsAndDates) {
    store(QStringLiteral("kiln"), 1, MadeRange(1, 100));
    store(QStringLiteral("kiln"), 2, MadeRange(1, 50, kAfterClear, 1));
    // A name is shown as it was given, a "%2" in it too.
    store(QStringLiteral("窑 %2"), 1, MadeRange(1, 5), 7);
    const CliResult result = run({"archive", "list"});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    // Columns are separated by tabs. The star marks the current series: of the kiln's two it is
    // the second, so the row of the first has an empty field there, seen as two tabs in a row.
    EXPECT_EQ(result.outText(),
              QStringLiteral("记录仪\t站号\t记录间隔\t轮\t当前\t记录数\t条号\t最早\t最晚\n"
                             "kiln\t2\t60\t1\t\t100\t1-100\t2026-03-01 08:00\t2026-03-01 09:39\n"
                             "kiln\t2\t60\t2\t*\t50\t1-50\t2026-03-01 11:00\t2026-03-01 11:49\n"
                             "窑 %2\t7\t60\t1\t*\t5\t1-5\t2026-03-01 08:00\t2026-03-01 08:04\n"));
    EXPECT_TRUE(result.errText().contains(settings.where())) << result.errText().toStdString();
    const CliResult one = run({"archive", "list", "--recorder", "窑 %2"});
    ASSERT_EQ(one.exitCode, 0);
    // The header and the one series of that recorder.
    EXPECT_EQ(one.outText().count(QLatin1Char('\n')), 2);
}

// One archive goes through three imports: a damaged file, the whole file, and the whole file once
// more. The counts follow from that: 99 new, then 1 new and 99 known, then 0 new and 100 known.
TEST_P(ArchiveCli, ImportTakesEachRecordOnceAndNamesTheDamagedLines) {
    const std::vector<Record> records = MadeRange(1, 100);
    const QByteArray whole = TextExport(records);
    QByteArray damaged = whole;
    // The @ in the pattern keeps the edit to record 7; lines ending in @17" or @27" do not contain
    // @7".
    damaged.replace("@7\"", "@7");  // line 7 loses its closing quote
    cli.folder.write(QStringLiteral("damaged.txt"), damaged);
    cli.folder.write(QStringLiteral("whole.txt"), whole);

    const CliResult first = run({"archive", "import", path("damaged.txt"), "--recorder", "kiln"});
    // Exit code 5 does not mean that nothing was stored: the 99 readable records are in the
    // archive, as the next checks show.
    EXPECT_EQ(first.exitCode, 5) << first.errText().toStdString();
    EXPECT_TRUE(first.errText().contains(QStringLiteral("第 7 行")))
        << first.errText().toStdString();
    EXPECT_TRUE(first.errText().contains(QStringLiteral("新存入 99 条")))
        << first.errText().toStdString();
    EXPECT_EQ(archived(QStringLiteral("kiln")).size(), 99u);

    const CliResult second = run({"archive", "import", path("whole.txt"), "--recorder", "kiln"});
    EXPECT_EQ(second.exitCode, 0) << second.errText().toStdString();
    EXPECT_TRUE(second.errText().contains(QStringLiteral("新存入 1 条，已在档案中 99 条")))
        << second.errText().toStdString();
    // Without --recorder: the archive's one recorder.
    const CliResult again = run({"archive", "import", path("whole.txt")});
    EXPECT_EQ(again.exitCode, 0) << again.errText().toStdString();
    EXPECT_TRUE(again.errText().contains(QStringLiteral("新存入 0 条，已在档案中 100 条")));
    std::vector<Record> stored;
    // The loop variable has the name of the fixture's method. This works because the range
    // expression is evaluated before the variable comes into scope, so archived(...) is still the
    // method.
    for (const ArchivedRecord& archived : archived(QStringLiteral("kiln"))) {
        EXPECT_EQ(archived.series, 1);
        stored.push_back(archived.record);
    }
    // Record 7 was stored last, by the second import, yet it must come back between 6 and 8.
    EXPECT_EQ(stored, records);
}

// A text export numbers its lines by their place in the file, so the export from 09:00 on gives
// record 61 the number 1. Taken at its word on import, it would enter the archive a second time
// under another number. The import has to stop, say which record it already is, and leave the
// count at 100.
TEST_P(ArchiveCli, AFileNumberedByItsPlaceInAPeriodIsNotImportedTwice) {
    store(QStringLiteral("kiln"), 1, MadeRange(1, 100));
    ASSERT_EQ(run({"archive", "export", "--recorder", "kiln", "--from", "2026-03-01 09:00", "--txt",
                   path("period.txt")})
                  .exitCode,
              0);
    const CliResult result = run({"archive", "import", path("period.txt"), "--recorder", "kiln"});
    EXPECT_EQ(result.exitCode, 1) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("第 1 轮的第 61 条")))
        << result.errText().toStdString();
    EXPECT_EQ(archived(QStringLiteral("kiln")).size(), 100u);
}

// An unknown name ends with exit code 1, after the archive has been asked; a missing name where
// two recorders make it ambiguous is a mistake in the command line and ends with 2.
TEST_P(ArchiveCli, AnUnknownRecorderIsNamedWithTheRecordersThereAre) {
    store(QStringLiteral("kiln"), 1, MadeRange(1, 3));
    store(QStringLiteral("oven"), 1, MadeRange(1, 3));
    const CliResult result =
        run({"archive", "export", "--recorder", "stove", "--txt", path("a.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errText().contains(QStringLiteral("“stove”")));
    EXPECT_TRUE(result.errText().contains(QStringLiteral("kiln、oven")))
        << result.errText().toStdString();
    EXPECT_FALSE(cli.folder.exists(QStringLiteral("a.txt")));
    // An import not told which of two recorders is a usage error.
    cli.folder.write(QStringLiteral("old.txt"), TextExport(MadeRange(1, 3)));
    EXPECT_EQ(run({"archive", "import", path("old.txt")}).exitCode, 2);
}

// An export or a report that would replace the archive's own files (or the file that names
// the archive, or its password) is refused, and the archive keeps every record.
TEST_P(ArchiveCli, AnOutputThatIsTheArchivesOwnFileIsRefused) {
    store(QStringLiteral("kiln"), 1, MadeRange(1, 20));
    // SQLite keeps committed changes in the -wal file until they are moved to the main file, so
    // overwriting that file could lose records just as overwriting the archive would.
    const QStringList own =
        postgres()
            ? QStringList{path("archive.json"), settings.postgres.passwordFile}
            : QStringList{settings.sqliteFile, settings.sqliteFile + "-wal", path("archive.json")};
    for (const QString& file : own) {
        SCOPED_TRACE(file.toStdString());
        // In the SQLite run there is no archive.json, so this is empty for it, and the comparison
        // below then shows that the refused command put nothing there.
        const QByteArray before = Read(file);
        // Both ways of writing a file are tried on each name, the export and the report, since
        // either could be pointed at the archive.
        for (const QStringList& arguments :
             {QStringList{"archive", "export", "--recorder", "kiln", "--csv", file},
              QStringList{"report", "--recorder", "kiln", "--pdf", file}}) {
            const CliResult result = run(arguments);
            EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
            EXPECT_TRUE(result.errText().contains(QStringLiteral("记录档案自己的文件")))
                << result.errText().toStdString();
        }
        EXPECT_EQ(Read(file), before);
    }
    // Unchanged bytes are not the whole proof; the archive must also still open and give back its
    // records.
    EXPECT_EQ(archived(QStringLiteral("kiln")).size(), 20u);
}

// A second program inside its own write: the import does not fail but waits for it where it
// must, and takes its records.
TEST_P(ArchiveCli, AnImportWaitsForAnotherProgramWritingTheArchive) {
    store(QStringLiteral("kiln"), 1, MadeRange(1, 10));
    QProcess writer;
    writer.start(QStringLiteral(ARCHIVE_WRITER_PATH),
                 {settingsFile(), "import", "press", "2000", "hold"});
    QByteArray said;
    // Output may arrive in pieces, so it is gathered until the word is complete. The loop also
    // ends if nothing comes for 30 seconds, and the assertion below then shows what was said so
    // far.
    while (!said.contains("inside") && writer.waitForReadyRead(30000))
        said += writer.readAllStandardOutput();
    ASSERT_TRUE(said.contains("inside")) << said.constData();

    cli.folder.write(QStringLiteral("old.txt"), TextExport(MadeRange(1, 100)));
    // Started directly instead of through run(), which gives back a finished result: here the test
    // must act on the writer while the import is still under way.
    QProcess import;
    import.setWorkingDirectory(cli.folder.path());
    import.start(path("recorder-cli"),
                 {"archive", "import", path("old.txt"), "--recorder", "kiln"});
    ASSERT_TRUE(import.waitForStarted());
    // An SQLite file takes one writer at a time: the import waits while the other holds
    // it. A server takes both at once, each on rows of its own.
    if (!postgres()) {
        EXPECT_FALSE(import.waitForFinished(500)) << import.readAllStandardError().constData();
    }
    // Lets the writer finish its held write. Until then it keeps the SQLite file locked, so
    // waiting for the import before this line would be waiting for something that cannot end.
    writer.write("go\n");
    ASSERT_TRUE(writer.waitForFinished(60000));
    // waitForFinished returns false for a process already known to have ended, which can happen on
    // a server, where the import need not wait for the writer.
    if (import.state() != QProcess::NotRunning) {
        ASSERT_TRUE(import.waitForFinished(60000));
    }
    EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().constData();
    // Both programs' records must be there in full: 100 from the import and 2000 from the writer.
    EXPECT_EQ(archived(QStringLiteral("kiln")).size(), 100u);
    EXPECT_EQ(archived(QStringLiteral("press")).size(), 2000u);
}

// Runs each TEST_P above once per engine; where the PostgreSQL place is not ready, SetUp skips the
// test.
INSTANTIATE_TEST_SUITE_P(Engines, ArchiveCli,
                         testing::Values(ArchivePlace::Engine::SQLite,
                                         ArchivePlace::Engine::PostgreSQL),
                         EngineName());

// The default archive.sqlite of a program folder: the faults of a file, its size.
class ArchiveCliFile : public testing::Test {
protected:
    QString path(const QString& name) const { return cli.folder.filePath(name); }
    QString archivePath() const { return path(QStringLiteral("archive.sqlite")); }
    // GoogleTest builds the fixture anew for each test, so an archive made by one test is not seen
    // by the next.
    CliInstall cli;
};

// No archive exists in any of these cases. Since a command that goes looking for it would complain
// that it does not exist, getting the message about the mistake shows that the arguments were
// checked first.
TEST_F(ArchiveCliFile, UsageMistakesAreRefusedBeforeAnythingIsMadeOrRead) {
    // A complete, valid export to which most export cases add the options that spoil it. The
    // underscore is there because export is a C++ keyword.
    const QStringList export_{"archive", "export", "--recorder", "kiln", "--txt", "a.txt"};
    struct Case {
        QStringList arguments;
        int exit = 2;
        QString says;
    };
    // Code 2 stands for arguments that are wrong in themselves, such as 30 February, 24:00 or a
    // period ending before it starts. Code 1 stands for well-formed arguments whose output cannot
    // be written as asked: two formats into the file a.txt, or a folder that does not exist.
    const std::vector<Case> cases{
        {{"archive"}, 2, "list、export 或 import"},
        {{"archive", "drop"}, 2, "没有“drop”"},
        {{"archive", "import"}, 2, "FILE.txt"},
        {{"archive", "list", "x.txt"}, 2, "不带文件名"},
        {{"archive", "list", "--txt", "a.txt"}, 2, "不用 --txt"},
        {{"archive", "import", "a.txt", "--day", "today"}, 2, "不用 --day"},
        {{"archive", "export", "--recorder", "kiln"}, 2, "--txt、--xls 或 --csv"},
        {{"archive", "export", "--txt", "a.txt"}, 2, "--recorder"},
        {export_ + QStringList{"--from", "2026-02-30"}, 2, "“2026-02-30”不是日期"},
        {export_ + QStringList{"--to", "2026-03-01 24:00"}, 2, "不是日期"},
        {export_ + QStringList{"--from", "2026-03-02", "--to", "2026-03-01"}, 2, "之后"},
        {export_ + QStringList{"--day", "2026-03-01", "--from", "2026-03-01"}, 2, "不能同时给出"},
        {export_ + QStringList{"--month", "2026-13"}, 2, "不是月份"},
        {export_ + QStringList{"--from", "1999-12-31"}, 2, "2000 到 2099"},
        {export_ + QStringList{"--xls", "a.txt"}, 1, "同一个文件"},
        {export_ + QStringList{"--csv", "no/such/folder/a.csv"}, 1, "no/such/folder"},
        {{"report", "--recorder", "kiln"}, 2, "--pdf"},
        {{"report", "--pdf", "r.pdf"}, 2, "--recorder"},
        {{"report", "--recorder", "kiln", "--pdf", "r.pdf", "--station", "300"}, 2, "1 到 247"},
        {{"report", "--recorder", "kiln", "--pdf", "r.pdf", "--week", "someday"}, 2, "不是日期"},
        {{"report", "--recorder", "kiln", "--pdf", "no/such/r.pdf"}, 1, "no/such"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.join(' ').toStdString());
        const CliResult result = cli.run(test.arguments);
        EXPECT_EQ(result.exitCode, test.exit);
        EXPECT_TRUE(result.errText().contains(test.says)) << result.errText().toStdString();
        // Checked after each case and not once at the end, so that a stray file is reported with
        // the arguments that made it.
        EXPECT_FALSE(QFile::exists(archivePath()));
        EXPECT_FALSE(cli.folder.exists(QStringLiteral("a.txt")));
        EXPECT_FALSE(cli.folder.exists(QStringLiteral("r.pdf")));
    }
}

// Opening an SQLite database normally creates the file. The commands that only read, and imports
// that cannot go ahead, must therefore notice its absence before they open it.
TEST_F(ArchiveCliFile, ReadingAnArchiveThatIsNotThereMakesNone) {
    cli.folder.write(QStringLiteral("old.txt"), TextExport(MadeRange(1, 3)));
    const std::vector<std::pair<QStringList, QString>> cases{
        {{"archive", "list"}, "还不存在"},
        {{"archive", "export", "--recorder", "kiln", "--txt", "a.txt"}, "还不存在"},
        {{"report", "--recorder", "kiln", "--pdf", "r.pdf"}, "还不存在"},
        // An import into the one recorder there is, where none is.
        {{"archive", "import", "old.txt"}, "还不存在"},
        // A file that cannot be read makes no archive to import it into.
        {{"archive", "import", "none.txt", "--recorder", "kiln"}, "“none.txt”打不开"},
    };
    for (const auto& [arguments, says] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliResult result = cli.run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errText().contains(says)) << result.errText().toStdString();
        EXPECT_FALSE(QFile::exists(archivePath()));
    }
}

// Three kinds of file stand where the archive should be: one that is no database, a database with
// another program's table, and an archive with a higher schema version. Each command, the import
// included, must refuse with exit code 6, name the path and leave the file's bytes alone.
TEST_F(ArchiveCliFile, ADamagedForeignOrNewerArchiveIsNamedAndLeftAsItWas) {
    const auto foreign = [&] {
        const QString connection = QStringLiteral("foreign");
        {
            // The inner block ends the life of db and of the query before removeDatabase, which Qt
            // requires to be called when no object uses the connection any more.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(archivePath());
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE customers (id INTEGER, name TEXT)"));
        }
        QSqlDatabase::removeDatabase(connection);
    };
    const auto newer = [&] {
        auto opened = Archive::Open(ArchiveSettingsFile::Default(cli.folder.path()));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Archive>>(opened));
        Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);
        // Starts from a genuine archive and changes only its version, so the version is the one
        // thing that can lead to the refusal. exec gives back a problem if there is one, hence
        // ASSERT_FALSE.
        ASSERT_FALSE(
            archive.connection().exec(QStringLiteral("UPDATE archive_schema SET version = 99")));
        // Moves the change from the write-ahead log into archive.sqlite itself and empties the
        // log, so that the main file alone carries version 99 when its bytes are compared.
        archive.connection().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    };
    const std::vector<std::pair<QString, std::function<void()>>> files{
        {QStringLiteral("不是记录档案"),
         [&] { cli.folder.write(QStringLiteral("archive.sqlite"), QByteArray(4096, 'x')); }},
        {QStringLiteral("别的程序的数据库"), foreign},
        {QStringLiteral("较新版本"), newer},
    };
    cli.folder.write(QStringLiteral("old.txt"), TextExport(MadeRange(1, 3)));
    for (const auto& [says, make] : files) {
        SCOPED_TRACE(says.toStdString());
        // The file of the previous case has to go first: Archive::Open in newer would otherwise
        // find the foreign database instead of making a new archive.
        QFile::remove(archivePath());
        make();
        // Taken after make() and before the first command, so it covers the changes of all four
        // commands together.
        const QByteArray before = cli.folder.read(QStringLiteral("archive.sqlite"));
        for (const QStringList& arguments :
             {QStringList{"archive", "list"},
              QStringList{"archive", "export", "--recorder", "kiln", "--txt", "a.txt"},
              QStringList{"archive", "import", "old.txt", "--recorder", "kiln"},
              QStringList{"report", "--recorder", "kiln", "--pdf", "r.pdf"}}) {
            const CliResult result = cli.run(arguments);
            EXPECT_EQ(result.exitCode, 6) << arguments.join(' ').toStdString();
            EXPECT_TRUE(result.errText().contains(says)) << result.errText().toStdString();
            EXPECT_TRUE(result.errText().contains(archivePath())) << result.errText().toStdString();
        }
        EXPECT_EQ(cli.folder.read(QStringLiteral("archive.sqlite")), before);
        EXPECT_FALSE(cli.folder.exists(QStringLiteral("a.txt")));
        EXPECT_FALSE(cli.folder.exists(QStringLiteral("r.pdf")));
    }
}

// The message puts the limit at 65534 records, so 65535 is the smallest number that is too many.
// The text file asked for in the same command has no such limit, yet it must not appear either:
// the export writes both files or neither.
TEST_F(ArchiveCliFile, AWorkbookOfMoreRecordsThanASheetHoldsWritesNoFile) {
    {
        // The block closes the archive before the program is run on it.
        auto opened = Archive::Open(ArchiveSettingsFile::Default(cli.folder.path()));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Archive>>(opened));
        Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);
        DownloadStart start;
        start.recorder = QStringLiteral("kiln");
        // If the download cannot begin, std::get throws and GoogleTest reports the test as failed.
        ArchiveDownload download = std::get<ArchiveDownload>(archive.beginDownload(start));
        ASSERT_EQ(archive.store(download, MadeRange(1, 65535)).added, 65535);
    }
    const CliResult result = cli.run({"archive", "export", "--recorder", "kiln", "--txt",
                                      path("a.txt"), "--xls", path("a.xls")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errText().contains(QStringLiteral("65535 条记录")))
        << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("最多放 65534 条")));
    EXPECT_FALSE(cli.folder.exists(QStringLiteral("a.txt")));
    EXPECT_FALSE(cli.folder.exists(QStringLiteral("a.xls")));
    // One record fewer fits.
    EXPECT_EQ(cli.run({"archive", "export", "--recorder", "kiln", "--to", "2026-04-15 20:13",
                       "--xls", path("a.xls")})
                  .exitCode,
              0);
}

// A plant's archive on a server that refuses the login, or is not there: named, with the
// user, and nothing written.
TEST(ArchiveServerCli, ARefusedLoginOrAServerAwayIsNamed) {
    // The server is needed for the refused login and also supplies the real host, database and
    // user that the messages are checked against.
    ArchivePlace place(ArchivePlace::Engine::PostgreSQL);
    if (!place.ready()) GTEST_SKIP() << place.whyNot().toStdString();
    CliInstall cli;
    const QString wrong = place.folder() + QStringLiteral("/wrong-password");
    QFile file(wrong);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not-the-password\n");
    // Closed here so that the password is on disk before the program reads it.
    file.close();
    // Readable by the owner alone, so that the case turns on the password and not on who may read
    // its file.
    QFile::setPermissions(wrong, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const PostgresSettings server = place.settings().postgres;
    // Builds an archive.json that differs from the working one only in port and password file,
    // apart from a connect timeout of 5 so that a server that does not answer cannot hold up the
    // test for long.
    const auto settings = [&](int port, const QString& password) {
        return QJsonDocument(QJsonObject{{"postgresql", QJsonObject{{"host", server.host},
                                                                    {"port", port},
                                                                    {"database", server.database},
                                                                    {"user", server.user},
                                                                    {"passwordFile", password},
                                                                    {"connectTimeoutS", 5}}}})
            .toJson();
    };
    // Each case changes one thing: first the right port with the wrong password, then the right
    // password on a port from FreeLoopbackPort instead of the server's.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {settings(server.port, wrong), QStringLiteral("拒绝了用户 %1").arg(server.user)},
        {settings(FreeLoopbackPort(), server.passwordFile), QStringLiteral("连不上")},
    };
    cli.folder.write(QStringLiteral("old.txt"), TextExport(MadeRange(1, 3)));
    for (const auto& [json, says] : cases) {
        // Replaces the file of the previous case; the program reads its settings from this folder
        // on each run.
        cli.folder.write(QStringLiteral("archive.json"), json);
        for (const QStringList& arguments :
             {QStringList{"archive", "list"},
              QStringList{"archive", "import", "old.txt", "--recorder", "kiln"},
              QStringList{"report", "--recorder", "kiln", "--pdf", "r.pdf"}}) {
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const CliResult result = cli.run(arguments);
            EXPECT_EQ(result.exitCode, 6);
            EXPECT_TRUE(result.errText().contains(says)) << result.errText().toStdString();
            // The host with its colon must be in the message, so that a reader can tell which
            // server was tried.
            EXPECT_TRUE(result.errText().contains(QStringLiteral("%1:").arg(server.host)))
                << result.errText().toStdString();
        }
        EXPECT_FALSE(cli.folder.exists(QStringLiteral("r.pdf")));
    }
}

}  // namespace
