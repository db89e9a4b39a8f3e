/*
 * Checks how a program finds its archive and what it says when it cannot. A folder and an optional
 * archive.json become either ArchiveSettings or an ArchiveProblem that names the faulty key, and
 * Archive::OpenFor goes the whole way from folder to open archive. Further tests cover the
 * password file's permissions and first line, the wording of problems, and the keys that dates are
 * stored under. Files are written into temporary folders, so no server is needed.
 */
#include "Archive.h"
#include "ArchiveRecord.h"
#include "ArchiveSettings.h"
#include "ProgramFolder.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using What = SettingsFault::What;

namespace {

TEST(ArchiveSettings, WithoutAFileTheArchiveIsArchiveSqliteInItsFolder) {
    TempProgramFolder folder;
    // The first folder is searched for archive.json; the second is where the archive goes when
    // there is none.
    const auto read = ArchiveSettingsFile::Read(folder.path(), QStringLiteral("/data/here"));
    ASSERT_TRUE(std::holds_alternative<ArchiveSettings>(read));
    const ArchiveSettings settings = std::get<ArchiveSettings>(read);
    EXPECT_EQ(settings.engine, ArchiveSettings::Engine::SQLite);
    EXPECT_EQ(settings.sqliteFile, QStringLiteral("/data/here/archive.sqlite"));
}

TEST(ArchiveSettings, PointsAtAServerWithThePasswordFileBesideTheSettings) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("archive.json"),
                 R"({"postgresql": {"host": "db.plant", "port": 5433, "database": "recorders",
                     "user": "desk", "passwordFile": "archive-password"}})");
    const auto read = ArchiveSettingsFile::Read(folder.path(), folder.path());
    // std::get in the message would throw on good settings, but GoogleTest evaluates the streamed
    // part on failure alone.
    ASSERT_TRUE(std::holds_alternative<ArchiveSettings>(read))
        << Describe(std::get<ArchiveProblem>(read)).toStdString();
    const ArchiveSettings settings = std::get<ArchiveSettings>(read);
    EXPECT_EQ(settings.engine, ArchiveSettings::Engine::PostgreSQL);
    EXPECT_EQ(settings.postgres.port, 5433);
    // The relative name in the JSON comes back as a full path in the folder, so the program's
    // working directory does not matter.
    EXPECT_EQ(settings.postgres.passwordFile, folder.filePath(QStringLiteral("archive-password")));
    // where() is the text that problems name the archive by: user, host, port and database,
    // without the password file.
    EXPECT_EQ(settings.where(), QStringLiteral("desk@db.plant:5433/recorders"));
}

// One faulty settings text, with the kind and key that its first fault must carry. Keys inside the
// server's object are written with a dot, as in postgresql.host.
struct SettingsCase {
    const char* name;
    const char* json;
    What what;
    const char* key;
};

class ArchiveSettingsFaultTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(ArchiveSettingsFaultTest, NamesTheKeyAndTheFile) {
    // The text is parsed from memory, so none of these paths has to exist; the file's path is
    // passed for the message.
    const auto parsed =
        ArchiveSettingsFile::ParseBytes(GetParam().json, QStringLiteral("/p/archive.json"),
                                        QStringLiteral("/p"), QStringLiteral("/d"));
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(parsed));
    const ArchiveProblem& problem = std::get<ArchiveProblem>(parsed);
    EXPECT_EQ(problem.kind, ArchiveProblem::Kind::Settings);
    // Stops here when the list is empty, as indexing it below would be undefined.
    ASSERT_FALSE(problem.settings.empty());
    EXPECT_EQ(problem.settings[0].what, GetParam().what);
    EXPECT_EQ(problem.settings[0].key, QLatin1String(GetParam().key));
    const QString words = Describe(problem);
    EXPECT_TRUE(words.contains(QStringLiteral("/p/archive.json"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QLatin1String(GetParam().key))) << words.toStdString();
}

// Each row breaks one rule. The port 70000 lies above 65535, the highest TCP port. A QJsonObject
// holds a key once, so a repeated key has to be noticed in the text itself. Unknown keys are
// refused too, which catches a misspelt one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveSettingsFaultTest,
    testing::Values(
        SettingsCase{"NotJson", "{\"sqlite\": ", What::NotJson, ""},
        SettingsCase{"NotAnObject", "[1]", What::NotObject, ""},
        SettingsCase{"UnknownKey", R"({"mysql": {}})", What::UnknownKey, "mysql"},
        SettingsCase{"BothEngines", R"({"sqlite": "a", "postgresql": {}})", What::BothEngines,
                     "postgresql"},
        SettingsCase{"EmptyFile", R"({"sqlite": ""})", What::NotText, "sqlite"},
        SettingsCase{"NoHost", R"({"postgresql": {"database": "d", "user": "u"}})", What::Missing,
                     "postgresql.host"},
        SettingsCase{
            "PortOutOfRange",
            R"({"postgresql": {"host": "h", "port": 70000, "database": "d", "user": "u"}})",
            What::NotWhole, "postgresql.port"},
        SettingsCase{"RepeatedKey", R"({"sqlite": "a.sqlite", "sqlite": "b.sqlite"})",
                     What::Repeated, "sqlite"},
        SettingsCase{"RepeatedServerKey",
                     R"({"postgresql": {"host": "h", "database": "d", "user": "u", "host": "g"}})",
                     What::Repeated, "postgresql.host"},
        SettingsCase{"UnknownServerKey",
                     R"({"postgresql": {"host": "h", "database": "d", "user": "u", "pass": "x"}})",
                     What::UnknownKey, "postgresql.pass"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(ArchiveSettings, TheArchiveLivesInTheProgramFolderOrTheUsersDataFolder) {
    TempProgramFolder home;
    // Both folders lead into the temporary one, so the result does not depend on who runs the
    // test. They differ, so that taking one for the other shows.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // A build tree: beside the executable.
    EXPECT_EQ(ArchiveSettingsFile::ArchiveFolder(
                  {QStringLiteral("/build/bin"), QStringLiteral("/build/bin"), true}),
              QStringLiteral("/build/bin"));
    // A folder given with --folder: there.
    EXPECT_EQ(ArchiveSettingsFile::ArchiveFolder(
                  {QStringLiteral("/srv/rec"), QStringLiteral("/srv/rec"), false}),
              QStringLiteral("/srv/rec"));
    // Installed: the user's data folder, not the configuration folder.
    const ProgramFolder installed{ProgramFolders::UserConfigFolder(), QStringLiteral("/docs"),
                                  false};
    // The flag is false here as in the --folder case; what sets the two apart is the folders
    // given.
    EXPECT_EQ(ArchiveSettingsFile::ArchiveFolder(installed),
              home.filePath(QStringLiteral("data/recorder-companion")));
}

TEST(ArchiveSettings, AProgramOpensTheArchiveItsFolderNames) {
    TempProgramFolder folder;
    const ProgramFolder buildTree{folder.path(), folder.path(), true};
    {
        // Opening creates the file. The inner scope closes the archive again before the settings
        // change.
        auto opened = Archive::OpenFor(buildTree, QStringLiteral("recorder-cli"));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Archive>>(opened));
        EXPECT_TRUE(folder.exists(QStringLiteral("archive.sqlite")));
    }
    folder.write(QStringLiteral("archive.json"), R"({"sqlite": "shared/plant.sqlite"})");
    {
        auto opened = Archive::OpenFor(buildTree, QStringLiteral("recorder-cli"));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Archive>>(opened));
        // The relative path is taken from the program folder. The test does not make the folder
        // shared, so the opening has to.
        EXPECT_TRUE(folder.exists(QStringLiteral("shared/plant.sqlite")));
    }
    folder.write(QStringLiteral("archive.json"), R"({"sqlite": 3})");
    // A faulty settings file is refused, although archive.sqlite from the first step is still
    // there: falling back to it would put records into an archive the user did not name.
    auto refused = Archive::OpenFor(buildTree, QStringLiteral("recorder-cli"));
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(refused));
    EXPECT_EQ(std::get<ArchiveProblem>(refused).kind, ArchiveProblem::Kind::Settings);
}

TEST(ArchivePasswordFile, TakesTheFirstLineOfAFileOnlyItsOwnerReads) {
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("pw"));
    // The line ends in CR LF, as an editor on Windows writes it. Both characters must go, or the
    // password would carry a trailing CR.
    folder.write(QStringLiteral("pw"), "geheim\r\nsecond line\n");
    // Set explicitly, because the permissions of a new file depend on the umask.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto read = ReadPasswordFile(path);
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    EXPECT_EQ(std::get<QString>(read), QStringLiteral("geheim"));

    // Reading by the group is enough to refuse the file. The mode is 0600 plus 0040, which the
    // message must show as 0640.
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    read = ReadPasswordFile(path);
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(read));
    EXPECT_EQ(std::get<ArchiveProblem>(read).password, PasswordFault::OpenToOthers);
    EXPECT_TRUE(Describe(std::get<ArchiveProblem>(read)).contains(QStringLiteral("0640")));

    EXPECT_EQ(std::get<ArchiveProblem>(ReadPasswordFile(folder.filePath(QStringLiteral("none"))))
                  .password,
              PasswordFault::Missing);
    folder.write(QStringLiteral("empty"), "\n");
    // Owner-only permissions, so that the empty first line is the fault found and not the mode.
    QFile::setPermissions(folder.filePath(QStringLiteral("empty")), QFileDevice::ReadOwner);
    EXPECT_EQ(std::get<ArchiveProblem>(ReadPasswordFile(folder.filePath(QStringLiteral("empty"))))
                  .password,
              PasswordFault::EmptyLine);
}

// A name or a path holds what its owner chose, a "%2" too: each problem shows it as given and
// its own numbers where they belong.
TEST(ArchiveProblemWords, ShowANameWithAMarkerOfItsOwnAsGiven) {
    using Kind = ArchiveProblem::Kind;
    // Fills the fields that the wording draws on; those for the password file are set separately
    // below.
    const auto problem = [](Kind kind, const char* where, const char* name, qint64 found,
                            qint64 known) {
        ArchiveProblem p;
        p.kind = kind;
        p.where = QString::fromUtf8(where);
        p.name = QString::fromUtf8(name);
        p.found = found;
        p.known = known;
        return p;
    };
    ArchiveProblem openToOthers = problem(Kind::PasswordFile, "db", "/etc/%2.pass", 0, 0);
    openToOthers.password = PasswordFault::OpenToOthers;
    // An octal literal, 420 in decimal; the message has to show it in octal as 0644.
    openToOthers.mode = 0644;
    // Each name or path contains a marker like those of QString::arg(). Filled in by a chain of
    // arg() calls, the 17 would also replace the "%2" that came with "kiln%2", and the name would
    // read "kiln17".
    const std::pair<ArchiveProblem, const char*> cases[] = {
        {problem(Kind::RecordDiffers, "/srv/a.sqlite", "kiln%2", 17, 3),
         "记录仪“kiln%2”的第 17 条记录与档案 /srv/a.sqlite 中第 3 轮的不同"},
        {problem(Kind::Busy, "/srv/%2.sqlite", "", 30, 0),
         "/srv/%2.sqlite 被另一个程序占用，等了 30 秒"},
        {problem(Kind::NewerSchema, "/srv/%3.sqlite", "", 4, 2),
         "/srv/%3.sqlite 是较新版本的程序写的（格式第 4 版，本程序只认识到第 2 版）"},
        {openToOthers, "密码文件“/etc/%2.pass”的权限是 0644"},
    };
    for (const auto& [given, shown] : cases) {
        const QString text = Describe(given);
        // Looks for a part of the text, so the message may say more around it.
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << text.toStdString();
    }
}

TEST(ArchiveRow, ADatesKeyKeepsItsBytesAndTheOrderOfTime) {
    // The bytes are BCD: 5 December 2026, 09:30.
    const std::array<std::uint8_t, 5> date{0x26, 0x12, 0x05, 0x09, 0x30};
    EXPECT_EQ(ArchiveRow::DateBytes(ArchiveRow::DateKey(date)), date);
    // 1A, FF and 5B are not BCD. The key must give them back unchanged, so it cannot be made by
    // way of a calendar date.
    const std::array<std::uint8_t, 5> odd{0x26, 0x1A, 0xFF, 0x00, 0x5B};
    EXPECT_EQ(ArchiveRow::DateBytes(ArchiveRow::DateKey(odd)), odd);
    // Every minute of a year and a half keys after the one before it.
    QDateTime moment(QDate(2025, 12, 31), QTime(23, 0));
    qint64 before = ArchiveRow::DateKeyOf(moment);
    for (int step = 0; step < 800; ++step) {
        // A step of 997 minutes is 16 hours 37 minutes, so the time of day shifts with each step.
        // The first step already crosses the year's end, from 31 December 23:00 to 1 January
        // 15:37, and 800 steps cover about 554 days.
        moment = moment.addSecs(997 * 60);
        const qint64 key = ArchiveRow::DateKeyOf(moment);
        ASSERT_GT(key, before) << moment.toString().toStdString();
        before = key;
    }
    // A year before 2000 has no place in the two-digit year; its key is 0, below those of the
    // dates above.
    EXPECT_EQ(ArchiveRow::DateKeyOf(QDateTime(QDate(1999, 5, 1), QTime(0, 0))), 0);
}

}  // namespace
