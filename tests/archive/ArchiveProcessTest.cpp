// Programs that write one archive: one killed at any moment, two at once.
#include "ArchiveConnection.h"
#include "ArchiveFixtures.h"
#include "ArchivePlace.h"
#include "DiesWithTheTest.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QVariant>

#include <csignal>

using namespace ArchiveFixtures;

namespace {

/// The settings as the helper reads them.
QString SettingsFile(const ArchivePlace& place) {
    const ArchiveSettings settings = place.settings();
    QJsonObject object;
    if (settings.engine == ArchiveSettings::Engine::SQLite) {
        object.insert("sqlite", settings.sqliteFile);
    } else {
        // The helper gets the path of the password file, not the password, and so reads it as a
        // program would.
        object.insert("postgresql", QJsonObject{{"host", settings.postgres.host},
                                                {"port", settings.postgres.port},
                                                {"database", settings.postgres.database},
                                                {"user", settings.postgres.user},
                                                {"passwordFile", settings.postgres.passwordFile}});
    }
    const QString path = place.folder() + QStringLiteral("/writer.json");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(object).toJson());
    return path;
}

/// archive-test-writer as a child, read line by line.
class Writer {
public:
    explicit Writer(const QStringList& arguments) {
        // The child's error output goes straight to the test's own, which leaves its standard
        // output to the lines waitFor() reads.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DiesWithTheTest(process_);
        process_.start(QStringLiteral(ARCHIVE_WRITER_PATH), arguments);
    }
    // A failed ASSERT leaves the test with the child still running; it is ended here, before the
    // place it writes to is removed.
    ~Writer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    /// Waits for a line that starts with prefix; false when the writer ends or says a problem.
    bool waitFor(const QString& prefix, QString* line = nullptr, int timeoutMs = 60000) {
        // One deadline covers the whole wait, so lines that do not match do not extend it.
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            // Buffered lines are read before the state is checked, so that a match printed just
            // before the writer ended still counts.
            while (process_.canReadLine()) {
                const QString seen = QString::fromUtf8(process_.readLine()).trimmed();
                // Kept for the failure message, also when the line is not the one waited for.
                last_ = seen;
                if (seen.startsWith(QLatin1String("problem"))) return false;
                if (seen.startsWith(prefix)) {
                    if (line) *line = seen;
                    return true;
                }
            }
            if (process_.state() == QProcess::NotRunning) return false;
            // At least 1 ms keeps the argument positive, since Qt takes -1 as no time limit.
            process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
        return false;
    }
    // SIGKILL cannot be caught, so the writer gets no chance to commit, roll back or close. The
    // wait afterwards lets the tests open the archive once the process is gone.
    void kill() {
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(10000);
    }
    void say(const QByteArray& line) { process_.write(line + '\n'); }
    /// Waits for the end; the exit code.
    int finish() {
        process_.waitForFinished(120000);
        // Reads what is left in the buffer, so that last() gives the writer's closing line to the
        // failure message.
        while (process_.canReadLine())
            last_ = QString::fromUtf8(process_.readLine()).trimmed();
        // A writer that crashed gives -1, as its exit code would mean nothing.
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    const QString& last() const { return last_; }

private:
    QProcess process_;
    QString last_;
};

// Runs each test once per engine. settings is the path of the JSON file that every Writer takes as
// its first argument, so the children and the test itself work on one archive.
class ArchiveWriters : public testing::TestWithParam<ArchivePlace::Engine> {
protected:
    void SetUp() override {
        place = std::make_unique<ArchivePlace>(GetParam());
        // A skip in SetUp() returns at once and keeps the test body from running.
        if (!place->ready()) GTEST_SKIP() << place->whyNot().toStdString();
        settings = SettingsFile(*place);
    }

    std::vector<Record> stored(Archive& archive, const QString& recorder) {
        // The widest range of date keys, so that the records of all series come back together.
        auto records = archive.records(recorder, 0, std::numeric_limits<qint64>::max());
        if (auto* problem = std::get_if<ArchiveProblem>(&records)) {
            ADD_FAILURE() << Describe(*problem).toStdString();
            return {};
        }
        std::vector<Record> plain;
        for (const ArchivedRecord& archived : std::get<std::vector<ArchivedRecord>>(records))
            plain.push_back(archived.record);
        return plain;
    }

    // Gives the first column of the first row, or -1 when there is no row, a value that no count
    // can have.
    qint64 number(Archive& archive, const char* statement) {
        QSqlQuery query = archive.connection().prepare(statement);
        EXPECT_FALSE(archive.connection().run(query)) << statement;
        return query.next() ? query.value(0).toLongLong() : -1;
    }

    std::unique_ptr<ArchivePlace> place;
    QString settings;
};

TEST_P(ArchiveWriters, AWriterKilledAnyMomentLeavesEveryRecordBeforeItOnce) {
    {
        // A million records are asked for and 300 waited for, so that the kill finds the writer
        // still storing.
        Writer writer({settings, "each", "kiln", "1000000"});
        ASSERT_TRUE(writer.waitFor(QStringLiteral("stored 300"))) << writer.last().toStdString();
        writer.kill();
    }
    auto archive = place->open();
    ASSERT_TRUE(archive);
    const std::vector<Record> records = stored(*archive, QStringLiteral("kiln"));
    // More than 300 may be there, as the writer goes on between printing its line and being
    // killed.
    ASSERT_GE(records.size(), 300u);
    // Records 1 to the last one committed, each whole and once.
    EXPECT_EQ(records, MadeRange(1, int(records.size())));
    // Counts the rows directly, which would also show a row that the reading by date leaves out.
    EXPECT_EQ(number(*archive, "SELECT count(*) FROM records"), qint64(records.size()));
    // The download's own count must agree with the rows even after a kill: with 317 records
    // committed it reads 317, not 316 or 318.
    EXPECT_EQ(number(*archive, "SELECT records FROM downloads"), qint64(records.size()));
    // The next download reads on from there.
    EXPECT_EQ(std::get<SeriesTail>(archive->tail(QStringLiteral("kiln"))).last,
              int(records.size()));
}

TEST_P(ArchiveWriters, AWriterKilledInsideATransactionLeavesNoneOfIt) {
    {
        // This writer ends normally and so leaves 50 committed records, which the killed import
        // must not disturb.
        Writer first({settings, "each", "kiln", "50"});
        ASSERT_TRUE(first.waitFor(QStringLiteral("stored 50"))) << first.last().toStdString();
        EXPECT_EQ(first.finish(), 0);
    }
    {
        // The import holds hundreds of records of a new recorder in its open transaction.
        Writer writer({settings, "import", "press", "2000", "hold"});
        QString inside;
        ASSERT_TRUE(writer.waitFor(QStringLiteral("inside"), &inside))
            << writer.last().toStdString();
        // The kill comes after 256 of the 2000 records, well inside the import.
        EXPECT_EQ(inside, QStringLiteral("inside 256"));
        writer.kill();
    }
    auto archive = place->open();
    ASSERT_TRUE(archive);
    EXPECT_EQ(stored(*archive, QStringLiteral("kiln")), MadeRange(1, 50));
    // The row for press belongs to the same transaction as its records, so it has to vanish with
    // them and leave kiln alone.
    EXPECT_EQ(number(*archive, "SELECT count(*) FROM recorders"), 1);
    EXPECT_EQ(number(*archive, "SELECT count(*) FROM records"), 50);
    // Run again, the import goes through whole.
    Writer again({settings, "import", "press", "2000"});
    ASSERT_TRUE(again.waitFor(QStringLiteral("imported 2000"))) << again.last().toStdString();
}

TEST_P(ArchiveWriters, TwoProgramsWriteOneArchiveAtOnceTheSecondWaiting) {
    // The window's download and a nightly job on the same recorder, beside an import whose
    // long transactions hold the archive again and again.
    Writer window({settings, "each", "kiln", "400"});
    // Same recorder and same numbers as the window's, so the two compete for each record.
    Writer nightly({settings, "each", "kiln", "400"});
    // The last argument makes it six imports of 3000 records, which the final check counts as
    // 18000.
    Writer import({settings, "import", "press", "3000", "6"});
    // An exit code of 0 from all three shows that waiting for the archive did not turn into an
    // error. The archive is read after the last of them has ended.
    EXPECT_EQ(window.finish(), 0) << window.last().toStdString();
    EXPECT_EQ(nightly.finish(), 0) << nightly.last().toStdString();
    EXPECT_EQ(import.finish(), 0) << import.last().toStdString();
    auto archive = place->open();
    ASSERT_TRUE(archive);
    EXPECT_EQ(stored(*archive, QStringLiteral("kiln")), MadeRange(1, 400));
    // Both downloads must have gone into series 1. A second series would hold the same dates
    // again, and a doubled number would push the count above 400.
    EXPECT_EQ(number(*archive,
                     "SELECT count(*) FROM records WHERE series = 1 AND number <= 400 "
                     "AND recorder_id = (SELECT id FROM recorders WHERE name = 'kiln')"),
              400);
    // Between them the two downloads added each record once.
    EXPECT_EQ(number(*archive,
                     "SELECT sum(records) FROM downloads WHERE program = "
                     "'archive-test-writer' AND source = ''"),
              400);
    EXPECT_EQ(stored(*archive, QStringLiteral("press")).size(), 6u * 3000u);
}

INSTANTIATE_TEST_SUITE_P(Engine, ArchiveWriters,
                         testing::Values(ArchivePlace::Engine::SQLite,
                                         ArchivePlace::Engine::PostgreSQL),
                         EngineName());

}  // namespace
