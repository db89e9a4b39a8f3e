/*
 * Checks the reading and writing of login.set and startlogin.set, both made of lines with two
 * fields, a name and a password. LoadUserTable puts each line of login.set into the entry of the
 * same position in two parallel lists, while ReadRememberedLogin keeps only the last good line of
 * startlogin.set. The create functions refuse to replace a file, and AppendRememberedLogin adds a
 * record at the end. Lines that cannot be used go into a list of problems, and failed writes give
 * their reason in a string. Full-disk tests show that a failed write leaves the earlier state.
 */
#include "FullFileSystem.h"
#include "LoginFixture.h"
#include "UserFiles.h"

#include <QDir>

#include <vector>

namespace {

// index counts from 0, so the first line of the file belongs to entry 0.
struct Entry {
    int index;
    const char* name;
    const char* password;
};

// One content of login.set with the table and the exact messages it must give.
struct TableCase {
    const char* label;
    const char* content;
    std::vector<Entry> filled;  // every other entry must be empty
    // Complete message texts in the order expected, compared as a whole list.
    std::vector<const char*> problems;
};

class LoadUserTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(LoadUserTable, FillsEntryOfEachLineAndNamesTheLinesItIgnores) {
    LoginFixture f;
    f.folder.write(QStringLiteral("login.set"), GetParam().content);
    // Left from an earlier load: a new load must not keep it.
    f.values.UserNames[7] = QStringLiteral("stale");
    f.values.Passwords[7] = QStringLiteral("stale");

    QStringList problems;
    // The result is true even when lines were ignored; only a file that cannot be read makes it
    // false.
    ASSERT_TRUE(UserFiles::LoadUserTable(f.folder.path(), f.values, &problems));

    // Both lists keep their fixed length however few lines the file has. Asserted first, so that a
    // wrong length stops the test here.
    ASSERT_EQ(f.values.UserNames.size(), ProgramValues::kUserEntries);
    ASSERT_EQ(f.values.Passwords.size(), ProgramValues::kUserEntries);
    // Every entry starts out empty and only the listed ones are filled. Comparing whole lists
    // therefore also finds a stale or misplaced user in an entry the case does not mention.
    QStringList names(ProgramValues::kUserEntries), passwords(ProgramValues::kUserEntries);
    for (const Entry& e : GetParam().filled) {
        names[e.index] = QString::fromUtf8(e.name);
        passwords[e.index] = QString::fromUtf8(e.password);
    }
    EXPECT_EQ(f.values.UserNames, names);
    EXPECT_EQ(f.values.Passwords, passwords);
    QStringList expected;
    for (const char* p : GetParam().problems)
        expected << QString::fromUtf8(p);
    EXPECT_EQ(problems, expected);
}

INSTANTIATE_TEST_SUITE_P(
    OddLines, LoadUserTable,
    ::testing::Values(
        TableCase{"QuotedCommas", "\"a,b\",\"p,q\"\r\n", {{0, "a,b", "p,q"}}, {}},
        TableCase{
            "BlanksAroundUnquotedFieldsDropped", "  bob  ,  pw  \r\n", {{0, "bob", "pw"}}, {}},
        TableCase{"BlanksInsideQuotesKept", "\" bob \",\"  \"\r\n", {{0, " bob ", "  "}}, {}},
        TableCase{"EmptyFields", "\"\",\"\"\r\n\"carl\",\"\"\r\n", {{1, "carl", ""}}, {}},
        TableCase{"QuoteInsideName", "\"say \"\"hi\"\"\",\"x\"\r\n", {{0, "say \"hi\"", "x"}}, {}},
        TableCase{"CrLfLoneLfAndNoLastLineEnd",
                  "\"a\",\"1\"\n\"b\",\"2\"\r\n\"c\",\"3\"",
                  {{0, "a", "1"}, {1, "b", "2"}, {2, "c", "3"}},
                  {}},
        TableCase{"ChineseNameAndPassword", "\"管理员\",\"密码\"\r\n", {{0, "管理员", "密码"}}, {}},
        TableCase{"UnparsableLineKeepsItsPlace",
                  "\"a\",\"1\"\r\n\"open,2\r\n\"c\",\"3\"\r\n",
                  {{0, "a", "1"}, {2, "c", "3"}},
                  {"login.set 第 2 行无法识别，已忽略。"}},
        TableCase{"TextAfterClosingQuote",
                  "\"a\"x,\"1\"\r\n",
                  {},
                  {"login.set 第 1 行无法识别，已忽略。"}},
        TableCase{"OneFieldOrThreeFields",
                  "\"a\"\r\n\"b\",\"2\",\"x\"\r\n\"c\",\"3\"\r\n",
                  {{2, "c", "3"}},
                  {"login.set 第 1、2 行无法识别，已忽略。"}},
        // What editing by hand leaves: blank lines, full-width and no-break spaces.
        TableCase{"BlankLinesPassedOverInSilence",
                  "\"a\",\"1\"\r\n\r\n \t\u3000\r\n\"c\",\"3\"\r\n",
                  {{0, "a", "1"}, {3, "c", "3"}},
                  {}},
        TableCase{"FullWidthAndNoBreakSpacesBeforeQuotes",
                  "\u3000\"a\",\u00a0\"1\"\u3000\r\n",
                  {{0, "a", "1"}},
                  {}},
        TableCase{"ByteOrderMarkOfAnEditor", "\ufeff\"a\",\"1\"\r\n", {{0, "a", "1"}}, {}},
        TableCase{"EmptyFile", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LoadUserTable, UsesTheFirst101LinesAndSaysTheRestAreIgnored) {
    LoginFixture f;
    QByteArray content;
    for (int n = 1; n <= 103; ++n)
        content += "\"u" + QByteArray::number(n) + "\",\"p\"\r\n";
    f.folder.write(QStringLiteral("login.set"), content);

    QStringList problems;
    ASSERT_TRUE(UserFiles::LoadUserTable(f.folder.path(), f.values, &problems));
    EXPECT_EQ(f.values.UserNames.size(), 101);
    EXPECT_EQ(f.values.UserNames.first(), QStringLiteral("u1"));
    // The users are numbered from 1 as the lines are, so entry 100 holds u101.
    EXPECT_EQ(f.values.UserNames.last(), QStringLiteral("u101"));
    EXPECT_FALSE(f.values.UserNames.contains(QStringLiteral("u102")));
    // One message for the whole excess, not one for each line.
    EXPECT_EQ(problems,
              QStringList{QStringLiteral("login.set 第 102 行起超出 101 个用户，已忽略。")});
}

TEST(LoadUserTable, FileThatCannotBeReadLeavesTheTableAndSaysSo) {
    LoginFixture f;
    // A folder in the file's place: it exists, but cannot be read as a file.
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("login.set")));
    // A load that works empties old entries, but one that cannot read the file must leave the
    // table as it was.
    f.values.UserNames[0] = QStringLiteral("kept");

    QStringList problems;
    EXPECT_FALSE(UserFiles::LoadUserTable(f.folder.path(), f.values, &problems));
    EXPECT_EQ(f.values.UserNames[0], QStringLiteral("kept"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("无法读取 login.set"))) << Text(problems[0]);
}

TEST(LoadUserTable, AHashWhoseCostIsFarAboveTheProgramsOwnIsNamedAsDamaged) {
    LoginFixture f;
    QString field = PasswordHash::Hash(QStringLiteral("pw")).value();
    // 4194304 KiB are 4 GiB where the program's own hash asks for 64 MiB. The rest of the field
    // stays well formed, so the cost is the only thing to object to.
    field.replace(QStringLiteral("m=65536"), QStringLiteral("m=4194304"));
    f.folder.write(QStringLiteral("login.set"),
                   "\"a\",\"1\"\r\n\"admin\",\"" + field.toLatin1() + "\"\r\n");
    QStringList problems;
    ASSERT_TRUE(UserFiles::LoadUserTable(f.folder.path(), f.values, &problems));
    ASSERT_EQ(problems.size(), 1);
    // The line number and the user name are both in the message, so the entry can be found and
    // given a new password.
    EXPECT_TRUE(problems[0].contains(QStringLiteral("login.set 第 2 行"))) << Text(problems[0]);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("admin"))) << Text(problems[0]);
    // The damaged entry keeps its place and name in the table; the load reports it but does not
    // drop it.
    EXPECT_EQ(f.values.UserNames[1], QStringLiteral("admin"));
}

// 10 MB of noise once gave a message box 32767 pixels high with its OK button off the screen.
TEST(ReadRememberedLogin, ANoisyFileNamesTheFirstFewLinesAndHowManyMore) {
    LoginFixture f;
    QByteArray noise;
    // Each line opens a quote and never closes it, so none can be parsed. The loop runs on the
    // size, so the number of lines is not fixed and has to be counted below.
    for (qint64 n = 0; noise.size() < 10 * 1024 * 1024; ++n)
        noise += "\"" + QByteArray::number(n * 7919) + " noise\r\n";
    // The only good line comes last, so the reader has to get through all the noise to find it.
    noise += "\"a\",\"1\"\r\n";
    f.folder.write(QStringLiteral("startlogin.set"), noise);
    QStringList problems;
    const auto pair = UserFiles::ReadRememberedLogin(f.folder.path(), &problems);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->userName, QStringLiteral("a"));
    ASSERT_EQ(problems.size(), 1);
    // The message must stay short however many lines are bad: five line numbers and a count of the
    // others.
    EXPECT_LT(problems[0].size(), 120) << Text(problems[0].left(300));
    EXPECT_TRUE(
        problems[0].startsWith(QStringLiteral("startlogin.set 第 1、2、3、4、5 行无法识别")))
        << Text(problems[0]);
    // Every line but the last is bad. The message names five of them and counts the rest, so 1000
    // bad lines would give 995 more.
    const qsizetype lines = noise.count('\n') - 1;
    EXPECT_TRUE(problems[0].contains(QStringLiteral("另有 %1 行").arg(lines - 5)))
        << Text(problems[0]);
}

class UserFileRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(UserFileRoundTrip, WhatIsWrittenReadsBackTheSame) {
    LoginFixture f;
    const QString odd = QString::fromUtf8(GetParam());
    QString why;
    // The password is the name with a mark added, so fields that were swapped would not go
    // unnoticed.
    ASSERT_TRUE(UserFiles::CreateLoginFile(f.folder.path(), odd, odd + QStringLiteral("!"), &why))
        << Text(why);
    QStringList problems;
    ASSERT_TRUE(UserFiles::LoadUserTable(f.folder.path(), f.values, &problems));
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(f.values.UserNames[0], odd);
    EXPECT_EQ(f.values.Passwords[0], odd + QStringLiteral("!"));

    // This file has to exist before a record is appended; it begins with an empty pair, and the
    // appended one must win over it.
    ASSERT_TRUE(UserFiles::CreateStartLoginFile(f.folder.path(), &why)) << Text(why);
    ASSERT_TRUE(UserFiles::AppendRememberedLogin(f.folder.path(), {odd, odd}, &why)) << Text(why);
    const std::optional<UserFiles::LoginPair> pair =
        UserFiles::ReadRememberedLogin(f.folder.path(), &problems);
    ASSERT_TRUE(pair.has_value());
    // The list is the one used for the load above, so it shows that neither read had anything to
    // report.
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(pair->userName, odd);
    EXPECT_EQ(pair->password, odd);
}

// Commas, quotes and outer blanks would change the meaning of a line if they were not quoted on
// writing. A lone quote and an empty text are the tightest cases.
INSTANTIATE_TEST_SUITE_P(OddTexts, UserFileRoundTrip,
                         ::testing::Values("plain", "with,comma", "with \"quotes\"", "\"",
                                           "  blanks  ", "", "管理员", "tab\there"));

TEST(UserFiles, WritesBothFieldsQuotedWithCrLf) {
    LoginFixture f;
    QString why;
    ASSERT_TRUE(UserFiles::CreateLoginFile(f.folder.path(), QStringLiteral("a, \"b\""),
                                           QStringLiteral("$x"), &why));
    // Each quote inside a field is written twice and the field is put in quotes: a, "b" becomes
    // "a, ""b""". The dollar sign needs no treatment.
    EXPECT_EQ(f.folder.read(QStringLiteral("login.set")),
              QByteArray("\"a, \"\"b\"\"\",\"$x\"\r\n"));
    ASSERT_TRUE(UserFiles::CreateStartLoginFile(f.folder.path(), &why));
    ASSERT_TRUE(UserFiles::AppendRememberedLogin(f.folder.path(),
                                                 {QStringLiteral("u"), QStringLiteral("p")}, &why));
    // The empty pair from the creation stays as the first line and the new record follows it.
    // Older records are not replaced.
    EXPECT_EQ(f.folder.read(QStringLiteral("startlogin.set")),
              QByteArray("\"\",\"\"\r\n\"u\",\"p\"\r\n"));
}

TEST(UserFiles, CreatingNeverOverwritesAFileThatIsThere) {
    LoginFixture f;
    // The contents are not even valid records, which shows that a file is kept because it exists
    // and not because it can be read.
    f.folder.write(QStringLiteral("login.set"), "keep\r\n");
    f.folder.write(QStringLiteral("startlogin.set"), "keep too");
    QString why;
    EXPECT_FALSE(UserFiles::CreateLoginFile(f.folder.path(), QStringLiteral("admin"),
                                            QStringLiteral("x"), &why));
    // The reason names the file, so a message built from it tells the operator which one is meant.
    EXPECT_TRUE(why.contains(QStringLiteral("login.set"))) << Text(why);
    EXPECT_FALSE(UserFiles::CreateStartLoginFile(f.folder.path(), &why));
    EXPECT_EQ(f.folder.read(QStringLiteral("login.set")), QByteArray("keep\r\n"));
    EXPECT_EQ(f.folder.read(QStringLiteral("startlogin.set")), QByteArray("keep too"));
}

// One content of startlogin.set and the pair it should give; empty strings mean that nothing is
// remembered.
struct RememberedCase {
    const char* label;
    const char* content;
    const char* name;
    const char* password;
    // The number of messages, in which several bad lines can share one.
    int problems;
};

class ReadRememberedLogin : public ::testing::TestWithParam<RememberedCase> {};

TEST_P(ReadRememberedLogin, TheLastGoodLineWins) {
    LoginFixture f;
    f.folder.write(QStringLiteral("startlogin.set"), GetParam().content);
    QStringList problems;
    const std::optional<UserFiles::LoginPair> pair =
        UserFiles::ReadRememberedLogin(f.folder.path(), &problems);
    // A readable file gives a pair even when it is empty. The optional is empty only when the file
    // itself cannot be read, so callers can tell the two apart.
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->userName, QString::fromUtf8(GetParam().name));
    EXPECT_EQ(pair->password, QString::fromUtf8(GetParam().password));
    EXPECT_EQ(problems.size(), GetParam().problems) << Text(problems.join('\n'));
}

// An empty pair at the end is a good line and wins, which is how a remembered login is forgotten.
// A broken last line is passed over, so the pair before it stands and one problem is reported.
// Blank lines, also with a no-break space, count neither as a pair nor as a problem.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadRememberedLogin,
    ::testing::Values(
        RememberedCase{"EmptyFile", "", "", "", 0},
        RememberedCase{"NothingRemembered", "\"\",\"\"\r\n", "", "", 0},
        RememberedCase{"LastOfSeveral", "\"\",\"\"\r\n\"a\",\"1\"\r\n\"b\",\"2\"\r\n", "b", "2", 0},
        RememberedCase{"ForgottenAgain", "\"a\",\"1\"\r\n\"\",\"\"\r\n", "", "", 0},
        RememberedCase{"LoneLfWithoutLastLineEnd", "\"a\",\"1\"\n\"b\",\"2\"", "b", "2", 0},
        RememberedCase{"BrokenLastLinePassedOver", "\"a\",\"1\"\r\n\"broken\r\n", "a", "1", 1},
        RememberedCase{"BlankLinesPassedOverInSilence", "\"a\",\"1\"\r\n\r\n\u00a0\r\n", "a", "1",
                       0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadRememberedLogin, FileThatCannotBeReadGivesNoPairAndSaysSo) {
    LoginFixture f;
    // A folder under this name makes the read fail while the path exists.
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("startlogin.set")));
    QStringList problems;
    EXPECT_FALSE(UserFiles::ReadRememberedLogin(f.folder.path(), &problems).has_value());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("startlogin.set")));
}

// Notepad saves without a last line end; the remembered record must not join that line.
TEST(AppendRememberedLogin, EndsALastLineThatHasNoLineEndFirst) {
    LoginFixture f;
    f.folder.write(QStringLiteral("startlogin.set"), "\"a\",\"1\"");
    QString why;
    ASSERT_TRUE(UserFiles::AppendRememberedLogin(f.folder.path(),
                                                 {QStringLiteral("b"), QStringLiteral("2")}, &why))
        << Text(why);
    // The missing CR LF is added before the new record. Without it the file would hold
    // "a","1""b","2" on one line, and both records would be lost.
    EXPECT_EQ(f.folder.read(QStringLiteral("startlogin.set")),
              QByteArray("\"a\",\"1\"\r\n\"b\",\"2\"\r\n"));
    QStringList problems;
    EXPECT_EQ(UserFiles::ReadRememberedLogin(f.folder.path(), &problems)->userName,
              QStringLiteral("b"));
    EXPECT_TRUE(problems.isEmpty());
}

TEST(AppendRememberedLogin, TightensAFileThatOthersMayReadToItsOwner) {
    LoginFixture f;
    f.folder.write(QStringLiteral("startlogin.set"), "\"\",\"\"\r\n");
    const QString path = f.folder.filePath(QStringLiteral("startlogin.set"));
    // Opens the file to the group and to everyone else first, so that the check at the end cannot
    // pass merely because of the defaults it was created with.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther |
                                                QFile::WriteOther));
    QString why;
    ASSERT_TRUE(UserFiles::AppendRememberedLogin(f.folder.path(),
                                                 {QStringLiteral("b"), QStringLiteral("2")}, &why));
    // Appending puts a password into the file, so the rights must be narrowed even though the file
    // already existed.
    EXPECT_TRUE(LoginFixture::OwnerOnly(path));
}

TEST(AppendRememberedLogin, OnAFullDiskTheFileKeepsWhatItHeld) {
    FullFileSystem disk;
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QByteArray old("\"a\",\"1\"\r\n");
    // Placed before the disk is filled, as there would be no room for it afterwards.
    disk.place(QStringLiteral("startlogin.set"), old);
    disk.fill();
    QString why;
    // Longer than a block, so part of it could be written before the disk ran out.
    EXPECT_FALSE(UserFiles::AppendRememberedLogin(
        disk.path(), {QStringLiteral("b"), QString(8192, QLatin1Char('x'))}, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("startlogin.set"))) << Text(why);
    // The old content must be there in full and with nothing after it; a part of the new record
    // left at the end would be read as a broken line.
    EXPECT_EQ(disk.read(QStringLiteral("startlogin.set")), old);
}

TEST(CreateLoginFile, OnAFullDiskSaysWhyAndLeavesNoFile) {
    FullFileSystem disk;
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    // Filled while still empty, so creating the first file is what runs out of room.
    disk.fill();
    QString why;
    EXPECT_FALSE(UserFiles::CreateLoginFile(disk.path(), QStringLiteral("admin"),
                                            QStringLiteral("$argon2id$x"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("login.set"))) << Text(why);
    // Not even an empty login.set may stay behind: the next start would take it for an existing
    // file and would not create admin.
    EXPECT_TRUE(disk.names().isEmpty());
}

}  // namespace
