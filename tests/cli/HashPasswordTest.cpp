/*
 * Pipes a password into hash-password and puts the printed line to use: it is written into
 * login.set, where a LoginSession must accept that password and refuse another. Input that cannot
 * give a line must end with exit code 2, nothing on standard output and the reason on standard
 * error.
 */
#include "CliProcess.h"
#include "LoginSession.h"
#include "PasswordHash.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "RememberedPassword.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// The login of the window program on the folder's user files: start-up, then one attempt.
bool WindowLoginAccepts(const TempProgramFolder& folder, const QString& user,
                        const QString& password) {
    // A new folder for every call, so no attempt finds a password remembered by an earlier one.
    QTemporaryDir keyDir;
    RememberedPassword remembered(keyDir.filePath(QStringLiteral("recorder-companion")));
    ProgramValues values;
    RecordingMessages messages;
    LoginSession session(folder.path(), values, messages, remembered);
    // ADD_FAILURE does not leave the lambda, so it still has to return a value.
    const auto prefill = session.start([]() -> std::optional<QString> {
        ADD_FAILURE() << "login.set is there: no first password is asked for";
        return std::nullopt;
    });
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning bool does not allow.
    EXPECT_TRUE(prefill.has_value());
    return session.attempt(user, password, false, [](QString*) { return true; });
}

TEST(HashPassword, PrintsALoginSetLineThatTheWindowsLoginAccepts) {
    CliInstall cli;
    // Space and comma belong to the password: the input line is taken whole. Were it cut at the
    // comma, the attempt with "s3cret" below would be accepted.
    const CliResult result = cli.run({"hash-password", "--user", "张 三"}, "s3cret, pass\n");
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.out.endsWith("\r\n"));
    EXPECT_EQ(result.out.count("\r\n"), 1);
    EXPECT_FALSE(result.out.contains("s3cret")) << "the password is never printed in clear";
    EXPECT_TRUE(result.outText().startsWith(QStringLiteral("\"张 三\",\"$argon2id$")));

    // The printed line is appended as it is, its own \r\n ending it, and must be found behind the
    // line of another user.
    cli.folder.write(QStringLiteral("login.set"),
                     "\"admin\",\"" + PasswordHash::Hash(QStringLiteral("a")).value().toUtf8() +
                         "\"\r\n" + result.out);
    EXPECT_TRUE(
        WindowLoginAccepts(cli.folder, QStringLiteral("张 三"), QStringLiteral("s3cret, pass")));
    EXPECT_FALSE(WindowLoginAccepts(cli.folder, QStringLiteral("张 三"), QStringLiteral("s3cret")));
}

TEST(HashPassword, TakesTheLineWithoutItsCarriageReturnAndSaltsEveryRun) {
    CliInstall cli;
    const CliResult first = cli.run({"hash-password", "--user", "op"}, "pw\r\n");
    // The second run ends its password with the end of the input instead of a line break, and
    // joins the user to the option with an equals sign.
    const CliResult second = cli.run({"hash-password", "--user=op"}, "pw");
    ASSERT_EQ(first.exitCode, 0) << first.errText().toStdString();
    ASSERT_EQ(second.exitCode, 0) << second.errText().toStdString();
    // User and password are the same in both runs, so only the salt can make the lines differ.
    EXPECT_NE(first.out, second.out);
    // Both lines name op. The attempt succeeds whichever is used, provided the first run did not
    // hash the carriage return along with pw.
    cli.folder.write(QStringLiteral("login.set"), first.out + second.out);
    EXPECT_TRUE(WindowLoginAccepts(cli.folder, QStringLiteral("op"), QStringLiteral("pw")));
}

struct RefusedCase {
    const char* name;
    QStringList arguments;
    QByteArray input;
    const char* reason;
};

class HashPasswordRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HashPasswordRefuses, PrintsNoLineAndSaysWhy) {
    CliInstall cli;
    const CliResult result = cli.run(GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.errText().contains(QString::fromUtf8(GetParam().reason)))
        << result.errText().toStdString();
}

// Empty input and a lone line break are told apart: the first holds no password at all, the second
// an empty one. The last case has no input either, yet the message must name the --password
// argument.
INSTANTIATE_TEST_SUITE_P(
    Inputs, HashPasswordRefuses,
    ::testing::Values(
        RefusedCase{"NoUser", {"hash-password"}, "pw\n", "--user"},
        RefusedCase{"EmptyUser", {"hash-password", "--user", ""}, "pw\n", "用户名"},
        RefusedCase{"UserWithALineBreak", {"hash-password", "--user", "a\nb"}, "pw\n", "换行"},
        RefusedCase{"NoInput", {"hash-password", "--user", "op"}, "", "没有密码"},
        RefusedCase{"EmptyPassword", {"hash-password", "--user", "op"}, "\n", "密码不能为空"},
        RefusedCase{"PasswordAsAnArgument",
                    {"hash-password", "--user", "op", "--password", "x"},
                    "",
                    "--password"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
