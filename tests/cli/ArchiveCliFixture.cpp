/*
 * Prepares an archive on the engine under test and gives the tests their own way into it, beside
 * the program they run. SetUp settles the settings first; open, store and archived then work
 * through those settings. Each call of store or archived opens the archive and closes it again on
 * return, so the fixture holds no connection while the program runs.
 */
#include "ArchiveCliFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

void ArchiveCli::SetUp() {
    place = std::make_unique<ArchivePlace>(GetParam());
    if (!place->ready()) GTEST_SKIP() << place->whyNot().toStdString();
    if (!postgres()) {
        settings = ArchiveSettingsFile::Default(cli.folder.path());
        return;
    }
    // Must come before settingsFile(), which writes the server's details from these settings.
    settings = place->settings();
    ASSERT_TRUE(QFile::copy(settingsFile(), path(QStringLiteral("archive.json"))));
}

// Written on the first call and reused afterwards. It lies in the place's folder, so with SQLite
// the program folder gets no archive.json from it.
QString ArchiveCli::settingsFile() const {
    const QString file = place->folder() + QStringLiteral("/settings.json");
    if (QFile::exists(file)) return file;
    QJsonObject object;
    if (postgres()) {
        const PostgresSettings& server = settings.postgres;
        object[QStringLiteral("postgresql")] =
            QJsonObject{{QStringLiteral("host"), server.host},
                        {QStringLiteral("port"), server.port},
                        {QStringLiteral("database"), server.database},
                        {QStringLiteral("user"), server.user},
                        {QStringLiteral("passwordFile"), server.passwordFile}};
    } else {
        object[QStringLiteral("sqlite")] = settings.sqliteFile;
    }
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(object).toJson());
    return file;
}

// Returns null after recording a failure, because ASSERT macros cannot be used in a function that
// returns a value.
std::unique_ptr<Archive> ArchiveCli::open() const {
    auto opened = Archive::Open(settings, QStringLiteral("cli-tests"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Archive>>(opened));
}

void ArchiveCli::store(const QString& recorder, int series, const std::vector<Record>& records,
                       std::optional<int> station) const {
    const std::unique_ptr<Archive> archive = open();
    ASSERT_TRUE(archive);
    DownloadStart start;
    start.recorder = recorder;
    start.station = station;
    start.interval = 60;
    start.series = series;
    start.program = QStringLiteral("cli-tests");
    auto began = archive->beginDownload(start);
    // The streamed text is evaluated only when the assertion fails, so std::get never meets a
    // successful download here.
    ASSERT_TRUE(std::holds_alternative<ArchiveDownload>(began))
        << Describe(std::get<ArchiveProblem>(began)).toStdString();
    ArchiveDownload download = std::get<ArchiveDownload>(began);
    const StoreReport report = archive->store(download, records);
    ASSERT_FALSE(report.problem) << Describe(report.problem).toStdString();
    // Records the archive already holds would make the count fall short, so callers must pass new
    // ones.
    ASSERT_EQ(report.added, int(records.size()));
}

std::vector<ArchivedRecord> ArchiveCli::archived(const QString& recorder) const {
    const std::unique_ptr<Archive> archive = open();
    if (!archive) return {};
    auto records = archive->records(recorder, 0, std::numeric_limits<qint64>::max());
    if (auto* problem = std::get_if<ArchiveProblem>(&records)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return {};
    }
    return std::get<std::vector<ArchivedRecord>>(records);
}
