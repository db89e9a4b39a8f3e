/*
 * Tests a login from the user file to the opening of the main window, on real files in a temporary
 * folder. A test writes login.set, calls start() on the session and then makes attempts, passing
 * an opener that stands in for the main window's start-up. The table of cases covers how names and
 * passwords are matched and what is added to startlogin.set. The tests after it cover the limit on
 * entries and the failures that must end an attempt: an opener that fails, a file that cannot be
 * appended to and a key that cannot be made.
 */
#include "LoginFixture.h"
#include "LoginSession.h"
#include "UserFiles.h"

#include <QDir>

namespace {

// The two refusals are kept apart because they show different messages; both must leave the opener
// uncalled and no user set.
enum class Outcome { LoggedIn, EmptyName, Wrong };

struct AttemptCase {
    const char* label;
    const char* loginSet;  // {hash:pw} stands for the hashed form of pw
    const char* name;
    const char* password;
    bool remember;
    Outcome outcome;
    int appended;  // lines added to startlogin.set
};

/// One attempt on real files; the opener records who was logged in when it ran.
struct Attempt : LoginFixture {
    // Base class members are built before this one, so the folder, values, messages and key
    // already exist when the session is given them.
    LoginSession session{folder.path(), values, messages, remembered};
    int opened = 0;
    // Copied while the opener runs, because a failed opening clears CurrentUser again before the
    // test can look at it.
    QString userWhenOpened;
    bool openerSucceeds = true;
    QString openerWhy;

    // Writes login.set with its markers expanded and starts the session, which must neither ask
    // for a user nor show a message. It returns void because GoogleTest's ASSERT macros need that.
    void start(const char* loginSet) {
        write(QStringLiteral("login.set"), loginSet);
        ASSERT_TRUE(session.start([]() -> std::optional<QString> {
            ADD_FAILURE() << "login.set is there; nobody should be asked";
            return std::nullopt;
        }));
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(messages.shown.empty()) << Text(messages.shown.front().text);
    }

    // Makes one attempt with an opener that counts its calls, notes the current user and then
    // succeeds or fails as openerSucceeds says. The reason is handed over only on failure.
    bool attempt(const QString& name, const QString& password, bool remember) {
        return session.attempt(name, password, remember, [this](QString* why) {
            ++opened;
            userWhenOpened = values.CurrentUser;
            if (!openerSucceeds) *why = openerWhy;
            return openerSucceeds;
        });
    }

    QStringList texts() const {
        QStringList t;
        for (const Message& m : messages.shown)
            t << m.text;
        return t;
    }
};

// Carries the table's cases, which run under the name Cases/LoginAttempt. The plain TESTs below
// share the suite name but do not use this class, so a test filter has to allow for both names.
class LoginAttempt : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(LoginAttempt, MatchesNameAndPasswordExactly) {
    const AttemptCase& c = GetParam();
    Attempt a;
    a.start(c.loginSet);
    const QString name = QString::fromUtf8(c.name);
    const QString password = QString::fromUtf8(c.password);

    const bool ok = a.attempt(name, password, c.remember);

    EXPECT_EQ(ok, c.outcome == Outcome::LoggedIn);
    // A login must be silent, run the opener exactly once and have the user set before the opener
    // runs, since the main window may read it while starting.
    if (c.outcome == Outcome::LoggedIn) {
        EXPECT_TRUE(a.messages.shown.empty()) << Text(a.texts().join('\n'));
        EXPECT_EQ(a.opened, 1);
        EXPECT_EQ(a.userWhenOpened, name);
        EXPECT_EQ(a.values.CurrentUser, name);
    } else {
        const Message expected = c.outcome == Outcome::EmptyName
                                     ? LoginSession::EmptyNameMessage()
                                     : LoginSession::WrongLoginMessage();
        ASSERT_EQ(a.messages.shown.size(), 1u);
        EXPECT_EQ(a.messages.shown[0].text, expected.text);
        EXPECT_EQ(a.messages.shown[0].title, QStringLiteral("系统出错提示"));
        EXPECT_EQ(a.messages.shown[0].icon, Message::Icon::Warning);
        EXPECT_EQ(a.opened, 0);
        EXPECT_TRUE(a.values.CurrentUser.isEmpty());
    }

    // startlogin.set was made with its one empty line; each remembered match adds one.
    const QStringList lines = a.lines(QStringLiteral("startlogin.set"));
    // Fatal on a mismatch, because the lines are indexed below. Two identical entries with the box
    // ticked give 1 + 2 = 3 lines.
    ASSERT_EQ(lines.size(), 1 + c.appended);
    EXPECT_EQ(lines[0], QStringLiteral("\"\",\"\""));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = RecordSyntax::ParseLine(lines[i]).value();
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0], name);
        // The stored password must be in protected form and still come back as typed under the
        // same key.
        EXPECT_TRUE(RememberedPassword::IsProtected(fields[1]));
        EXPECT_EQ(a.remembered.recover(fields[1], nullptr), password);
    }
}

// The file and the login box are treated differently: blanks around an unquoted entry in the file
// are ignored, but a blank typed before or after the name makes it wrong. Entries are compared one
// by one, so a name may occur several times with different passwords. With the box ticked, one
// line is added for each entry that matches in full, not for each entry of that name; a refused
// login adds none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginAttempt,
    ::testing::Values(AttemptCase{"EmptyNameWhateverThePassword", "\"admin\",\"{hash:pw}\"", "",
                                  "pw", false, Outcome::EmptyName, 0},
                      AttemptCase{"EmptyNameEvenWithAnEmptyEntry", "\"\",\"\"", "", "", true,
                                  Outcome::EmptyName, 0},
                      AttemptCase{"NameInOtherCase", "\"admin\",\"{hash:pw}\"", "Admin", "pw",
                                  false, Outcome::Wrong, 0},
                      AttemptCase{"NameWithExtraBlank", "\"admin\",\"{hash:pw}\"", "admin ", "pw",
                                  true, Outcome::Wrong, 0},
                      AttemptCase{"NameWithLeadingBlank", "\"admin\",\"{hash:pw}\"", " admin", "pw",
                                  false, Outcome::Wrong, 0},
                      AttemptCase{"PasswordInOtherCase", "\"admin\",\"{hash:pw}\"", "admin", "PW",
                                  true, Outcome::Wrong, 0},
                      AttemptCase{"HashedEntry", "\"admin\",\"{hash:pw}\"", "admin", "pw", false,
                                  Outcome::LoggedIn, 0},
                      AttemptCase{"HashedEntryRemembered", "\"admin\",\"{hash:pw}\"", "admin", "pw",
                                  true, Outcome::LoggedIn, 1},
                      AttemptCase{"EmptyStoredPasswordMatchesEmptyBox", "\"guest\",\"\"", "guest",
                                  "", false, Outcome::LoggedIn, 0},
                      AttemptCase{"EmptyHashedPasswordMatchesEmptyBox", "\"guest\",\"{hash:}\"",
                                  "guest", "", true, Outcome::LoggedIn, 1},
                      AttemptCase{"ClearOlderEntry", "\"old\",\"Secret\"", "old", "Secret", false,
                                  Outcome::LoggedIn, 0},
                      AttemptCase{"ClearOlderEntryIsCaseSensitive", "\"old\",\"Secret\"", "old",
                                  "secret", false, Outcome::Wrong, 0},
                      AttemptCase{"UnquotedEntryWithBlanks", "  tech ,  s3  ", "tech", "s3", false,
                                  Outcome::LoggedIn, 0},
                      AttemptCase{"TwoIdenticalEntriesAppendTwoLines",
                                  "\"admin\",\"{hash:pw}\"\r\n\"admin\",\"{hash:pw}\"", "admin",
                                  "pw", true, Outcome::LoggedIn, 2},
                      AttemptCase{"OnlyTheMatchingEntryOfTheNameIsRemembered",
                                  "\"admin\",\"{hash:pw}\"\r\n\"admin\",\"{hash:other}\"", "admin",
                                  "pw", true, Outcome::LoggedIn, 1},
                      AttemptCase{"ALaterEntryOfTheSameNameMatches",
                                  "\"admin\",\"{hash:other}\"\r\n\"x\",\"y\"\r\n\"admin\",\"pw\"",
                                  "admin", "pw", true, Outcome::LoggedIn, 1},
                      AttemptCase{"ChineseName", "\"管理员\",\"{hash:密码}\"", "管理员", "密码",
                                  true, Outcome::LoggedIn, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LoginAttempt, TheLastOf101EntriesCountsAndLine102DoesNot) {
    Attempt a;
    QByteArray content;
    for (int n = 1; n <= 100; ++n)
        content += "\"u" + QByteArray::number(n) + "\",\"p\"\r\n";
    content += "\"last\",\"x\"\r\n\"beyond\",\"x\"\r\n";
    a.folder.write(QStringLiteral("login.set"), content);
    // No function for asking is passed, as login.set is there and nobody has to be asked.
    ASSERT_TRUE(a.session.start(nullptr).has_value());
    a.messages.shown.clear();  // the ignored line 102 was reported

    EXPECT_TRUE(a.attempt(QStringLiteral("last"), QStringLiteral("x"), false));
    EXPECT_FALSE(a.attempt(QStringLiteral("beyond"), QStringLiteral("x"), false));
    EXPECT_EQ(a.texts(), QStringList{LoginSession::WrongLoginMessage().text});
}

// The name and password are right here, and the opener alone fails. The user is set while it runs
// and must be cleared afterwards, and the session must stay usable for another attempt.
TEST(LoginAttempt, FailedMainWindowStartUpIsALoginFailureAndTheNextAttemptRunsItAgain) {
    Attempt a;
    a.start("\"admin\",\"{hash:pw}\"");
    a.openerSucceeds = false;
    a.openerWhy = QStringLiteral("找不到 comm.set。");

    EXPECT_FALSE(a.attempt(QStringLiteral("admin"), QStringLiteral("pw"), false));
    // Two messages in a fixed order: the general one that the login failed, then the reason the
    // opener gave.
    ASSERT_EQ(a.messages.shown.size(), 2u);
    EXPECT_EQ(a.messages.shown[0].text,
              QStringLiteral(" 登录失败，请检查您是否有此权限或与系统管理员联系！"));
    EXPECT_EQ(a.messages.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(a.messages.shown[0].icon, Message::Icon::Warning);
    EXPECT_EQ(a.messages.shown[1].text, a.openerWhy);
    EXPECT_EQ(a.userWhenOpened, QStringLiteral("admin"));
    EXPECT_TRUE(a.values.CurrentUser.isEmpty());

    a.openerSucceeds = true;
    EXPECT_TRUE(a.attempt(QStringLiteral("admin"), QStringLiteral("pw"), false));
    // Counts both attempts, which shows that the earlier failure was not remembered in place of a
    // new start-up.
    EXPECT_EQ(a.opened, 2);
    EXPECT_EQ(a.values.CurrentUser, QStringLiteral("admin"));
}

TEST(LoginAttempt, StartLoginSetThatCannotBeAppendedToEndsTheAttempt) {
    Attempt a;
    a.start("\"admin\",\"{hash:pw}\"");
    // start() has already made the file, so it is removed now and a folder takes its name. A
    // folder cannot be opened for appending even by root, whom a read-only file would not stop.
    ASSERT_TRUE(QFile::remove(a.folder.filePath(QStringLiteral("startlogin.set"))));
    ASSERT_TRUE(QDir(a.folder.path()).mkdir(QStringLiteral("startlogin.set")));

    EXPECT_FALSE(a.attempt(QStringLiteral("admin"), QStringLiteral("pw"), true));
    ASSERT_EQ(a.messages.shown.size(), 2u);
    EXPECT_EQ(a.messages.shown[0].text, LoginSession::LoginFailedMessage().text);
    EXPECT_TRUE(a.messages.shown[1].text.contains(QStringLiteral("startlogin.set")))
        << Text(a.messages.shown[1].text);
    // The line is appended before the opener runs, so a failure to write it leaves the main window
    // unopened.
    EXPECT_EQ(a.opened, 0);
    EXPECT_TRUE(a.values.CurrentUser.isEmpty());

    // Without the check box the file is not touched, so the login goes through.
    a.messages.shown.clear();
    EXPECT_TRUE(a.attempt(QStringLiteral("admin"), QStringLiteral("pw"), false));
}

// Builds its own session instead of using Attempt, whose session is tied to a key folder that can
// be made.
TEST(LoginAttempt, KeyThatCannotBeMadeEndsARememberedAttempt) {
    LoginFixture f;
    // The key folder would have to be made inside a file.
    f.folder.write(QStringLiteral("blocker"), "x");
    RememberedPassword blocked(f.folder.filePath(QStringLiteral("blocker/recorder-companion")));
    LoginSession session(f.folder.path(), f.values, f.messages, blocked);
    f.write(QStringLiteral("login.set"), "\"admin\",\"pw\"");
    ASSERT_TRUE(session.start(nullptr).has_value());

    int opened = 0;
    // The comma expression counts the call and then returns true, so a refusal cannot come from
    // the opener.
    EXPECT_FALSE(session.attempt(QStringLiteral("admin"), QStringLiteral("pw"), true,
                                 [&](QString*) { return ++opened, true; }));
    EXPECT_EQ(opened, 0);
    ASSERT_FALSE(f.messages.shown.empty());
    EXPECT_EQ(f.messages.shown[0].text, LoginSession::LoginFailedMessage().text);
    // The failure must come before anything is written: startlogin.set still holds just the line
    // it was made with.
    EXPECT_EQ(f.lines(QStringLiteral("startlogin.set")), QStringList{QStringLiteral("\"\",\"\"")});
}

}  // namespace
