/*
 * Drives LoginSession against files laid out in a folder: each start test writes or blocks the
 * files, builds a session over the fixture's folder, values, messages and key, calls start, and
 * then looks at the prefill, the files and the messages shown. start comes before attempt, because
 * it makes or loads login.set and fills the user table. The callback given to start stands in for
 * the operator who chooses admin's first password. Sessions inside one test share the fixture, so
 * messages pile up until a test clears them. The closing tests call InstallSettings::Read
 * directly, without a session.
 */
#include "FullFileSystem.h"
#include "InstallSettings.h"
#include "LoginFixture.h"
#include "LoginSession.h"
#include "UserFiles.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// For starts that must not need the operator, because login.set is there or install.set supplies a
// password. ADD_FAILURE records the failure but does not stop the call, so the callback still has
// to return something; an empty optional makes start come back empty as after a cancel.
LoginSession::ChooseAdminPassword Refuse() {
    return []() -> std::optional<QString> {
        ADD_FAILURE() << "nobody should be asked for the first password";
        return std::nullopt;
    };
}

// The third argument is false, so the attempt does not ask to be remembered, and the callback
// agrees every time, so a refusal cannot come from there.
bool LogsIn(LoginSession& session, const char* name, const char* password) {
    return session.attempt(QString::fromUtf8(name), QString::fromUtf8(password), false,
                           [](QString*) { return true; });
}

TEST(LoginStart, FirstStartMakesBothFilesOwnerOnlyAndAdminLogsInWithTheInitialPassword) {
    LoginFixture f;
    // With this entry present the session can create admin by itself, which is why Refuse is
    // passed to start.
    f.folder.write(QStringLiteral("install.set"), "\"InitialPassword\",\"Init-1\"\r\n");
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);

    const std::optional<LoginSession::Prefill> prefill = session.start(Refuse());

    // ASSERT rather than EXPECT, since the next lines dereference the optional.
    ASSERT_TRUE(prefill.has_value());
    EXPECT_TRUE(prefill->userName.isEmpty());
    EXPECT_TRUE(prefill->password.isEmpty());
    EXPECT_TRUE(f.messages.shown.empty());
    const QString login = QString::fromUtf8(f.folder.read(QStringLiteral("login.set")));
    // The match is anchored at both ends, so login.set must be exactly one record: admin, an
    // argon2id hash and CR LF. Nothing else may stand before or after it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\"admin\",\"\\$argon2id\\$[^\"]+\"\r\n$"))
                    .match(login)
                    .hasMatch())
        << Text(login);
    EXPECT_FALSE(login.contains(QStringLiteral("Init-1")));
    // A new startlogin.set holds one pair of empty fields, which reads back as nothing remembered.
    EXPECT_EQ(f.folder.read(QStringLiteral("startlogin.set")), QByteArray("\"\",\"\"\r\n"));
    EXPECT_TRUE(LoginFixture::OwnerOnly(f.folder.filePath(QStringLiteral("login.set"))));
    EXPECT_TRUE(LoginFixture::OwnerOnly(f.folder.filePath(QStringLiteral("startlogin.set"))));
    // The same start also loads the file it has just made into the table, so admin is in entry 0
    // and can log in without a restart.
    EXPECT_EQ(f.values.UserNames[0], QStringLiteral("admin"));

    // Differs from the real password only in the case of its first letter.
    EXPECT_FALSE(LogsIn(session, "admin", "init-1"));
    EXPECT_TRUE(LogsIn(session, "admin", "Init-1"));
}

TEST(LoginStart, WithoutAnInitialPasswordTheOperatorChoosesAdminsPassword) {
    LoginFixture f;
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    int asked = 0;
    ASSERT_TRUE(session
                    .start([&]() -> std::optional<QString> {
                        // Counted so that a second question in the same start would show up below.
                        ++asked;
                        return QStringLiteral("Chosen-2");
                    })
                    .has_value());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(f.folder.exists(QStringLiteral("startlogin.set")));
    // The chosen password works in the session that asked for it, with no new start in between.
    EXPECT_TRUE(LogsIn(session, "admin", "Chosen-2"));
}

TEST(LoginStart, CancellingTheChoiceLeavesLoginSetMissingAndEndsTheProgram) {
    LoginFixture f;
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    // An empty optional is how the callback reports a cancel, and start hands it on as an empty
    // result. Had login.set been written all the same, the next start would find it and not ask
    // again.
    EXPECT_FALSE(session.start([] { return std::optional<QString>(); }).has_value());
    EXPECT_FALSE(f.folder.exists(QStringLiteral("login.set")));
}

TEST(LoginStart, AnInstallSetThatCannotBeReadIsReportedBeforeTheOperatorIsAsked) {
    LoginFixture f;
    // Unlike a missing install.set, which is silent, one that exists but cannot be read has to
    // produce a message.
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("install.set")));
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    size_t shownWhenAsked = 0;
    ASSERT_TRUE(session
                    .start([&]() -> std::optional<QString> {
                        // Taken inside the callback, because after start has returned the count
                        // could no longer tell whether the message came before or after the
                        // question.
                        shownWhenAsked = f.messages.shown.size();
                        return QStringLiteral("x");
                    })
                    .has_value());
    ASSERT_EQ(shownWhenAsked, 1u);
    EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("install.set")));
}

TEST(LoginStart, AnExistingLoginSetIsNeverRewritten) {
    LoginFixture f;
    f.folder.write(QStringLiteral("install.set"), "\"InitialPassword\",\"Init-1\"\r\n");
    // The quote is never closed, so the file exists but yields no user. Its existence alone must
    // keep start from creating admin, although install.set offers a password.
    f.folder.write(QStringLiteral("login.set"), "\"broken\r\n");
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    ASSERT_TRUE(session.start(Refuse()).has_value());
    EXPECT_EQ(f.folder.read(QStringLiteral("login.set")), QByteArray("\"broken\r\n"));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("login.set 第 1 行无法识别，已忽略。"));
    // No line of login.set could be loaded, so there is no admin entry for the initial password to
    // match.
    EXPECT_FALSE(LogsIn(session, "admin", "Init-1"));
}

TEST(LoginStart, UserFilesThatCannotBeReadAreReportedAndTheWindowCarriesOn) {
    LoginFixture f;
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("login.set")));
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("startlogin.set")));
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    // A login.set that cannot be read still counts as present, so the operator must not be asked
    // for a new password.
    const auto prefill = session.start(Refuse());
    ASSERT_TRUE(prefill.has_value());
    EXPECT_TRUE(prefill->userName.isEmpty());
    // The problems of both files are gathered into a single message instead of one box for each
    // file.
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const QString text = f.messages.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("无法读取 startlogin.set"))) << Text(text);
    EXPECT_TRUE(text.contains(QStringLiteral("无法读取 login.set"))) << Text(text);
    // QStringList(n) makes n empty strings, so this compares the whole table with one in which no
    // entry is filled.
    EXPECT_EQ(f.values.UserNames, QStringList(ProgramValues::kUserEntries));
}

TEST(LoginStart, AFolderThatCannotHoldTheFilesIsReported) {
    LoginFixture f;
    // Only the path is built here; the folder is not created.
    const QString missing = f.folder.filePath(QStringLiteral("no-such-folder"));
    LoginSession session(missing, f.values, f.messages, f.remembered);
    // With no login.set to be found the operator is asked, so this test answers with a password
    // instead of passing Refuse. Failing to write the files is reported, yet start still returns a
    // value.
    ASSERT_TRUE(session.start([] { return std::optional<QString>(QStringLiteral("x")); }));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const QString text = f.messages.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("无法创建 login.set"))) << Text(text);
    EXPECT_TRUE(text.contains(QStringLiteral("无法创建 startlogin.set"))) << Text(text);
    // The session must not make the missing folder on its own.
    EXPECT_FALSE(QFile::exists(missing));
}

// One content of startlogin.set with the name and password the login boxes should then receive.
struct PrefillCase {
    const char* label;
    const char* startLogin;  // {sbox:pw} stands for pw protected under the user's key
    const char* name;
    const char* password;
    // How many messages start shows, not how many lines were bad.
    size_t messages;
};

class RememberedPrefill : public ::testing::TestWithParam<PrefillCase> {};

// Checks the whole way from the text of startlogin.set to the prefill, including recovery of
// protected passwords with the fixture's key.
TEST_P(RememberedPrefill, BoxesGetTheLastRememberedPairOrNothing) {
    LoginFixture f;
    // A readable user keeps Refuse from being called and login.set from adding messages, so the
    // counted ones come from startlogin.set.
    f.folder.write(QStringLiteral("login.set"), "\"a\",\"1\"\r\n");
    // Written through the fixture instead of f.folder, because the content may hold {sbox:...}
    // placeholders that need this fixture's key.
    f.write(QStringLiteral("startlogin.set"), GetParam().startLogin);
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    const auto prefill = session.start(Refuse());
    ASSERT_TRUE(prefill.has_value());
    EXPECT_EQ(prefill->userName, QString::fromUtf8(GetParam().name));
    EXPECT_EQ(prefill->password, QString::fromUtf8(GetParam().password));
    EXPECT_EQ(f.messages.shown.size(), GetParam().messages);
}

// The last line that can be parsed decides, even when it is an empty pair: in ForgottenAgain the
// pair for a is followed by empty fields, so both boxes stay empty. A broken line is skipped with
// a message and the pair before it stands. A password without the sbox1: prefix is used as it is,
// while one with the prefix that cannot be opened leaves its box empty but keeps the name.
INSTANTIATE_TEST_SUITE_P(
    Files, RememberedPrefill,
    ::testing::Values(
        PrefillCase{"EmptyFile", "", "", "", 0},
        PrefillCase{"NothingRemembered", "\"\",\"\"\r\n", "", "", 0},
        PrefillCase{"ProtectedPassword", "\"\",\"\"\r\n\"a\",\"{sbox:pa}\"\r\n", "a", "pa", 0},
        PrefillCase{"LastLineWins", "\"a\",\"{sbox:pa}\"\r\n\"b\",\"{sbox:pb}\"\r\n", "b", "pb", 0},
        PrefillCase{"ClearOlderPassword", "\"old\",\"clear\"\r\n", "old", "clear", 0},
        PrefillCase{"ForgottenAgain", "\"a\",\"{sbox:pa}\"\r\n\"\",\"\"\r\n", "", "", 0},
        PrefillCase{"BrokenLineReportedAndPassedOver", "\"a\",\"{sbox:pa}\"\r\n\"broken\r\n", "a",
                    "pa", 1},
        PrefillCase{"DamagedProtectionKeepsTheNameAndSaysWhy", "\"a\",\"sbox1:AAAA\"\r\n", "a", "",
                    1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LoginStart, APasswordProtectedUnderAnotherKeyKeepsTheNameAndSaysInOneLineWhy) {
    LoginFixture f, other;
    // The second fixture brings its own key, so this field is well formed but cannot be opened
    // with the key of f.
    const QString theirs = other.remembered.protect(QStringLiteral("pw"), nullptr).value();
    f.folder.write(QStringLiteral("login.set"), "\"a\",\"1\"\r\n");
    f.folder.write(QStringLiteral("startlogin.set"), "\"a\",\"" + theirs.toUtf8() + "\"\r\n");
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    const auto prefill = session.start(Refuse());
    ASSERT_TRUE(prefill.has_value());
    EXPECT_EQ(prefill->userName, QStringLiteral("a"));
    EXPECT_TRUE(prefill->password.isEmpty());
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const QString text = f.messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("记住的密码未填入"))) << Text(text);
    // The reason has to fit on one line, as the password box is merely left empty and the login
    // can go on.
    EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << Text(text);
}

TEST(LoginStart, TheInitialPasswordLeavesInstallSetOnceLoginSetHoldsItsHash) {
    LoginFixture f;
    // The password line stands between two others, and the last line has no line end, to show what
    // the rewrite does to its neighbours.
    f.folder.write(QStringLiteral("install.set"),
                   "\"Site\",\"Shanghai\"\r\n\"InitialPassword\",\"Init-1\"\r\n\"Other\",\"kept\"");
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    ASSERT_TRUE(session.start(Refuse()).has_value());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(f.messages.shown.empty()) << Text(f.messages.shown.front().text);
    // Only the InitialPassword line goes. The other lines keep their order and content, and the
    // last one gains the CR LF it lacked.
    EXPECT_EQ(f.folder.read(QStringLiteral("install.set")),
              QByteArray("\"Site\",\"Shanghai\"\r\n\"Other\",\"kept\"\r\n"));
    EXPECT_TRUE(LogsIn(session, "admin", "Init-1"));
}

TEST(LoginStart, AnInitialPasswordLeftBesideAnExistingLoginSetIsTakenOutToo) {
    LoginFixture f;
    f.folder.write(QStringLiteral("login.set"), "\"a\",\"1\"\r\n");
    // Unquoted and without a line end: removal must recognise the same spellings that reading
    // accepts, or the password would stay in the file.
    f.folder.write(QStringLiteral("install.set"), "InitialPassword,Init-1");
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    ASSERT_TRUE(session.start(Refuse()).has_value());
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_FALSE(f.folder.read(QStringLiteral("install.set")).contains("Init-1"));
}

TEST(LoginStart, AnInstallSetThatCannotBeRewrittenIsNamedAtEveryStart) {
    FullFileSystem disk;
    // The test needs a small file system it can fill; where that cannot be set up it is skipped
    // with the reason instead of failing.
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    LoginFixture f;
    disk.place(QStringLiteral("login.set"), "\"a\",\"1\"\r\n");
    disk.place(QStringLiteral("startlogin.set"), "\"\",\"\"\r\n");
    const QByteArray install("\"InitialPassword\",\"Init-1\"\r\n\"Site\",\"Shanghai\"\r\n");
    disk.place(QStringLiteral("install.set"), install);
    // Filled only after the files are in place, so that the rewrite of install.set is what runs
    // out of room.
    disk.fill();
    for (int start = 1; start <= 2; ++start) {
        // The messages belong to the fixture and outlive the session, so without this the second
        // round would count the first round's message too.
        f.messages.shown.clear();
        LoginSession session(disk.path(), f.values, f.messages, f.remembered);
        ASSERT_TRUE(session.start(Refuse()).has_value());
        ASSERT_EQ(f.messages.shown.size(), 1u) << "start " << start;
        const QString text = f.messages.shown[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("install.set"))) << Text(text);
        EXPECT_TRUE(text.contains(QStringLiteral("InitialPassword"))) << Text(text);
    }
    // The failed rewrite must leave the old file byte for byte, including the Site line that has
    // nothing to do with the password.
    EXPECT_EQ(disk.read(QStringLiteral("install.set")), install);
}

TEST(LoginStart, ALoginSetThatCannotBeReadIsNamedAtTheAttemptNotCalledAWrongLogin) {
    LoginFixture f;
    // A folder in the file's place exists but cannot be read, even by root.
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("login.set")));
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    // start has already reported the unreadable file and carries on; clearing the messages next
    // leaves just those of the attempt to be counted.
    ASSERT_TRUE(session.start(Refuse()).has_value());
    f.messages.shown.clear();
    EXPECT_FALSE(LogsIn(session, "admin", "x"));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const QString text = f.messages.shown[0].text;
    EXPECT_NE(text, LoginSession::WrongLoginMessage().text);
    // The message gives the full path, so the operator can find the file that blocks the login.
    EXPECT_TRUE(text.contains(f.folder.filePath(QStringLiteral("login.set")))) << Text(text);

    // Put right meanwhile: the next attempt reads it and logs in.
    ASSERT_TRUE(QDir(f.folder.path()).rmdir(QStringLiteral("login.set")));
    f.folder.write(QStringLiteral("login.set"), "\"admin\",\"x\"\r\n");
    EXPECT_TRUE(LogsIn(session, "admin", "x"));
}

// A file full of noise once took 6 seconds and gave a message box taller than any screen.
TEST(LoginStart, NoiseInTheUserFilesGivesAShortMessage) {
    LoginFixture f;
    // Each line opens a quote it never closes and carries the current size, so no two lines are
    // alike and none can be parsed.
    QByteArray noise;
    while (noise.size() < 10 * 1024 * 1024)
        noise += "\"\x01\x7f" + QByteArray::number(noise.size()) + "\n";
    f.folder.write(QStringLiteral("login.set"), noise);
    f.folder.write(QStringLiteral("startlogin.set"), noise);
    LoginSession session(f.folder.path(), f.values, f.messages, f.remembered);
    ASSERT_TRUE(session.start(Refuse()).has_value());
    // Both files are bad from end to end, yet their problems share one message, held below to at
    // most three line breaks and under 300 characters.
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const QString text = f.messages.shown[0].text;
    EXPECT_LE(text.count(QLatin1Char('\n')), 3) << Text(text.left(400));
    EXPECT_LT(text.size(), 300) << Text(text.left(400));
}

TEST(LoginStart, ARememberedLoginIsOfferedAtTheNextStartAndKeptWithoutTheCheckBox) {
    LoginFixture f;
    // admin has a hashed password and guest an empty one, so both kinds of field pass through the
    // later attempts.
    f.write(QStringLiteral("login.set"), "\"admin\",\"{hash:pw}\"\r\n\"guest\",\"\"\r\n");
    {
        // The block ends this session before the next begins, as a restart of the program would,
        // so the pair has to come back from startlogin.set.
        LoginSession first(f.folder.path(), f.values, f.messages, f.remembered);
        ASSERT_TRUE(first.start(Refuse()).has_value());
        ASSERT_TRUE(first.attempt(QStringLiteral("admin"), QStringLiteral("pw"), true,
                                  [](QString*) { return true; }));
    }
    // Looks for the password as a whole quoted field; the file may hold it only in protected form.
    EXPECT_FALSE(f.folder.read(QStringLiteral("startlogin.set")).contains("\"pw\""));
    {
        LoginSession second(f.folder.path(), f.values, f.messages, f.remembered);
        const auto prefill = second.start(Refuse());
        ASSERT_TRUE(prefill.has_value());
        EXPECT_EQ(prefill->userName, QStringLiteral("admin"));
        EXPECT_EQ(prefill->password, QStringLiteral("pw"));
        // guest logs in without asking to be remembered. That must leave admin's pair alone, which
        // the third session checks.
        ASSERT_TRUE(LogsIn(second, "guest", ""));
    }
    LoginSession third(f.folder.path(), f.values, f.messages, f.remembered);
    EXPECT_EQ(third.start(Refuse())->userName, QStringLiteral("admin"));
    EXPECT_TRUE(f.messages.shown.empty());
}

// One content of install.set, the password it should give and the number of problems it should
// report.
struct InstallCase {
    const char* content;
    const char* initialPassword;  // nullptr: none set
    int problems;
};

class ReadInstallSettings : public ::testing::TestWithParam<InstallCase> {};

// Reads the settings without a session, so the parsing is checked apart from what start does with
// the result.
TEST_P(ReadInstallSettings, FindsTheInitialPassword) {
    LoginFixture f;
    f.folder.write(QStringLiteral("install.set"), GetParam().content);
    QStringList problems;
    const InstallSettings settings = InstallSettings::Read(f.folder.path(), &problems);
    if (GetParam().initialPassword) {
        EXPECT_EQ(settings.InitialPassword, QString::fromUtf8(GetParam().initialPassword));
    } else {
        EXPECT_FALSE(settings.InitialPassword.has_value());
    }
    EXPECT_EQ(problems.size(), GetParam().problems) << Text(problems.join('\n'));
}

// An empty value counts as no password, and the key must match in case, so initialpassword is
// ignored without a problem. Blanks around unquoted fields go, but those inside stay: "  Init 1  "
// gives "Init 1". A bad line does not hide a good one after it. Bad lines are reported together:
// in the last case a, b and c cannot be parsed, yet there is one problem.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadInstallSettings,
    ::testing::Values(InstallCase{"\"InitialPassword\",\"Init-1\"\r\n", "Init-1", 0},
                      InstallCase{"InitialPassword ,  Init 1  \n", "Init 1", 0},
                      InstallCase{"\"Other\",\"x\"\r\n\"InitialPassword\",\"a,b\"\r\n", "a,b", 0},
                      InstallCase{"\r\n\"InitialPassword\",\"p\"\r\n\r\n", "p", 0},
                      InstallCase{"", nullptr, 0},
                      InstallCase{"\"InitialPassword\",\"\"\r\n", nullptr, 0},
                      InstallCase{"\"initialpassword\",\"x\"\r\n", nullptr, 0},
                      InstallCase{"\"InitialPassword,\"x\r\n", nullptr, 1},
                      InstallCase{"\"InitialPassword\"\r\n\"InitialPassword\",\"y\"\r\n", "y", 1},
                      InstallCase{"a\r\nb\r\n\"InitialPassword\",\"z\"\r\nc\r\n", "z", 1}));

// install.set is optional, so its absence must not reach the operator as a message.
TEST(ReadInstallSettings, AMissingFileSetsNothingAndIsNoProblem) {
    LoginFixture f;
    QStringList problems;
    EXPECT_FALSE(InstallSettings::Read(f.folder.path(), &problems).InitialPassword.has_value());
    EXPECT_TRUE(problems.isEmpty());
}

}  // namespace
