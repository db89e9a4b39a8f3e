/*
 * Makes the login.set line for one account from a user name and a password. Run checks the name
 * first, then has ReadPassword take the password from the terminal or a pipe, hashes it and prints
 * the line. Run itself writes nothing but that line to standard output, so the output can be
 * appended to the file directly.
 */
#include "HashPasswordCommand.h"
#include "CliTexts.h"

#include "Console.h"
#include "ExitCode.h"
#include "PasswordHash.h"
#include "UserFiles.h"

#include <QCoreApplication>

namespace HashPasswordCommand {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HashPasswordCommand)
};

// Gives the exit code back for the caller to return; the message goes to standard error, away from
// the account line.
int Refuse(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

/// The password from the terminal, typed twice without echo, or the first line of a pipe.
std::optional<QString> ReadPassword(QString* why) {
    // Piped input is taken as one line with no repeat, since there is no unseen typing to check.
    // An empty line is left for Run to refuse.
    if (!Console::StdinIsTerminal()) {
        std::optional<QString> line = Console::ReadLine();
        if (!line) *why = Texts::tr("标准输入中没有密码。");
        return line;
    }
    std::optional<QString> first = Console::ReadSecret(Texts::tr("密码（要输入两次）："));
    if (!first) {
        *why = Texts::tr("没有读到密码。");
        return std::nullopt;
    }
    const std::optional<QString> again = Console::ReadSecret(Texts::tr("再输入一次密码："));
    // A second entry that could not be read counts as a mismatch; testing it first keeps *again
    // from being read when it holds nothing.
    if (!again || *again != *first) {
        *why = Texts::tr("两次输入的密码不一致。");
        return std::nullopt;
    }
    return first;
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("hash-password");
    spec.summary = Texts::tr(
        "从标准输入读取密码（终端上不回显，输入两次），把该用户在 login.set 中的一行\n"
        "（用户名和密码的加盐散列）写到标准输出。密码不能作为参数给出。");
    spec.options = {{QStringLiteral("user"), QStringLiteral("NAME"), Texts::tr("用户名"),
                     OptionSpec::Use::Required}};
    spec.notes = Texts::tr(
        "例：recorder-cli hash-password --user operator >> login.set\n"
        "    （login.set 最多 101 行；多出的行登录时不读。）\n");
    spec.exitCodes = {
        UsualExit(ExitCode::Success),
        {ExitCode::Failure, Texts::tr("无法计算密码的散列")},
        {ExitCode::BadUsage, Texts::tr("用法错误，或没有读到密码、两次输入的密码不一致")}};
    return spec;
}

int Run(const ParsedOptions& options, const QString& /*programFolder*/) {
    // Run makes this check itself as well as Spec marking the option as required, so it does not
    // depend on how its options were parsed.
    if (!options.has(QStringLiteral("user"))) {
        return Refuse(Texts::tr("hash-password 需要 --user NAME。"), ExitCode::BadUsage);
    }
    const QString user = options.value(QStringLiteral("user"));
    if (user.isEmpty()) return Refuse(Texts::tr("用户名不能为空。"), ExitCode::BadUsage);
    // An account is one line of login.set, so a break inside the name would split it into two.
    if (user.contains(QLatin1Char('\r')) || user.contains(QLatin1Char('\n'))) {
        return Refuse(Texts::tr("用户名中不能有换行。"), ExitCode::BadUsage);
    }
    QString why;
    const std::optional<QString> password = ReadPassword(&why);
    if (!password) return Refuse(why, ExitCode::BadUsage);
    // An account without a password would let anyone in who knows the name.
    if (password->isEmpty()) return Refuse(Texts::tr("密码不能为空。"), ExitCode::BadUsage);
    const std::optional<QString> hashed = PasswordHash::Hash(*password);
    if (!hashed) return Refuse(Texts::tr("无法计算密码的散列。"), ExitCode::Failure);
    // Reached after every check and the hash have succeeded, so a refused call appends nothing to
    // a redirected file.
    Console::Out(UserFiles::AccountLine(user, *hashed));
    return ToInt(ExitCode::Success);
}

}  // namespace HashPasswordCommand
