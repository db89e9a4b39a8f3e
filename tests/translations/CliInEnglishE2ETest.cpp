// recorder-cli --lang en as a technician runs it: the help of every command and the messages of
// its usual mistakes are English throughout. What the user typed is quoted as typed, so it is
// taken out of the output before the output is read for Chinese.
#include "TempProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program in the given folder with the input as its whole standard input, and waits up to
// 30 seconds for it to end.
CliRun Cli(const QStringList& arguments, const QString& folder, const QByteArray& input = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(RECORDER_CLI_PATH),
                  QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + arguments);
    process.write(input);
    // Closing the channel gives the program an end of input, so a command that reads standard
    // input does not wait for more.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The first character of Chinese in what the program said itself, with some text around it;
// empty when there is none.
QString ChineseIn(QString text, const QStringList& typed) {
    // Each typed word is taken out wherever it occurs, so a message that quotes 下载 back passes
    // while Chinese around the quote is still found.
    for (const QString& word : typed)
        text.remove(word);
    // Besides the ideographs, the ranges cover CJK punctuation and full-width forms, so a lone 。
    // or ， left in an English sentence counts too.
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    const QRegularExpressionMatch found = chinese.match(text);
    if (!found.hasMatch()) return {};
    // Up to 30 characters before the find and 60 in all. A find at 50 shows the text from 20 on;
    // one at 10 would start at -20, so the start is held at 0.
    return text.mid(std::max<qsizetype>(0, found.capturedStart() - 30), 60);
}

// The commands the overview lists, each on a line of its own that starts with two blanks and
// the command's name, as the manual page takes them.
QStringList Commands(const QString& overview) {
    QStringList commands;
    // The multiline option lets ^ match at every line start. A line "  read" gives "read", while
    // deeper indented lines do not match, as the third character must be a small letter.
    static const QRegularExpression line(QStringLiteral("^  ([a-z][a-z-]*)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(overview); it.hasNext();)
        commands << it.next().captured(1);
    return commands;
}

// The commands to check come from the overview itself, so one that is added there is tested
// without a change here.
TEST(CliInEnglish, TheOverviewAndTheHelpOfEveryCommandAreEnglish) {
    TempProgramFolder folder;
    const CliRun overview = Cli({QStringLiteral("--help")}, folder.path());
    ASSERT_EQ(overview.exitCode, 0) << overview.err.toStdString();
    EXPECT_TRUE(overview.out.startsWith(QStringLiteral("Usage: recorder-cli <command>")))
        << overview.out.toStdString();
    EXPECT_EQ(ChineseIn(overview.out + overview.err, {}), QString());
    const QStringList commands = Commands(overview.out);
    // A lower bound, because a changed layout that the pattern no longer reads would leave the
    // loop with nothing to check and the test would pass.
    EXPECT_GE(commands.size(), 10) << overview.out.toStdString();
    for (const QString& command : commands) {
        const CliRun help = Cli({command, QStringLiteral("--help")}, folder.path());
        EXPECT_EQ(help.exitCode, 0) << command.toStdString();
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: recorder-cli ") + command))
            << help.out.toStdString();
        EXPECT_EQ(ChineseIn(help.out + help.err, {}).toStdString(), std::string())
            << command.toStdString();
    }
}

// One wrong or harmless call with the exit code it must give. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct Mistake {
    const char* name;
    QStringList arguments;  // "@" stands for the test's folder
    int exitCode;
    QByteArray input = {};
};

// GoogleTest finds this by the type's namespace and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Mistake& m, std::ostream* os) {
    *os << m.name;
}

class MistakeInEnglish : public ::testing::TestWithParam<Mistake> {};

TEST_P(MistakeInEnglish, IsToldInEnglishWithItsExitCode) {
    // Every case gets the same set of files and picks its own through its arguments. What is not
    // written here, such as r.txt, p.json and no-tty, is missing on purpose for the cases that
    // name it.
    TempProgramFolder folder;
    // A collector file with a mistake in every line, and a password file others may read.
    folder.write(QStringLiteral("bad.json"),
                 R"({"lines": [{"name": "hall 1", "device": "ftp://x", "baud": 1200,
                     "stations": [0, 300, 300]}], "extra": 1,
                     "broker": {"tls": true, "clientId": ""}})");
    folder.write(QStringLiteral("open.pass"), "secret\n");
    // Set explicitly, as the mode a new file gets depends on the umask of whoever runs the test.
    QFile::setPermissions(
        folder.filePath(QStringLiteral("open.pass")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    folder.write(QStringLiteral("open.json"),
                 R"({"lines": [{"device": "/dev/ttyUSB0", "stations": [21]}],
                     "broker": {"user": "collector", "passwordFile": "open.pass"}})");
    folder.write(QStringLiteral("good.json"),
                 R"({"lines": [{"device": "/dev/ttyUSB0", "stations": [21, 22]}],
                     "broker": {"host": "127.0.0.1"}})");
    // Holds a word where a rate belongs; DamagedDefaults points the program at this folder.
    folder.write(QStringLiteral("comm.set"), "COM4,fast\r\n");
    QStringList arguments;
    for (const QString& argument : GetParam().arguments) {
        arguments << (argument.startsWith(QLatin1Char('@'))
                          ? folder.filePath(argument.mid(1)).replace(QStringLiteral("//"), "/")
                          : argument);
    }
    const CliRun run = Cli(arguments, folder.path(), GetParam().input);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    // Without this a program that says nothing would pass the check for Chinese below.
    EXPECT_FALSE((run.out + run.err).trimmed().isEmpty());
    // The expanded arguments are taken out, not those in the table, since the program was given
    // the full paths.
    EXPECT_EQ(ChineseIn(run.out + run.err, arguments).toStdString(), std::string())
        << run.out.toStdString() << run.err.toStdString();
}

// In this table 2 goes with wrong arguments or settings, 1 with a file or folder that cannot be
// used, 3 with a device that is not there, and 0 with a collector file that passes its check. A
// new case needs only a line here, plus a file in the test body if it reads one.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, MistakeInEnglish,
    ::testing::Values(
        Mistake{"UnknownCommand", {"frobnicate"}, 2},
        // The word is quoted back as typed.
        Mistake{"UnknownCommandInChinese", {"下载"}, 2},
        Mistake{"UnknownOption", {"read", "--bogus"}, 2},
        Mistake{"ValueNoNumber", {"read", "--count", "many"}, 2},
        Mistake{"RateNotTheRecorders", {"read", "--port", "@no-tty", "--baud", "1200"}, 2},
        Mistake{
            "NoSuchDevice", {"read", "--port", "@no-tty", "--baud", "19200", "--station", "1"}, 3},
        Mistake{"NetworkPortWithoutItsPort", {"clock", "--show", "--port", "tcp://recorder"}, 2},
        Mistake{"DamagedDefaults", {"read", "--folder", "@"}, 2},
        Mistake{"DownloadWithoutAFile", {"download"}, 2},
        Mistake{"DownloadIntoAMissingFolder", {"download", "--txt", "@missing/records.txt"}, 1},
        Mistake{"ClockWithoutWhatToDo", {"clock"}, 2},
        Mistake{"CollectorFileFullOfMistakes", {"collect", "--check", "@bad.json"}, 2},
        Mistake{"PasswordFileOthersMayRead", {"collect", "--check", "@open.json"}, 2},
        Mistake{"CollectorFileChecked", {"collect", "--check", "@good.json"}, 0},
        Mistake{"HashWithoutAPassword", {"hash-password", "--user", "operator"}, 2, ""},
        Mistake{"ProfileOfNoKind", {"profile", "mend", "@p.json"}, 2},
        Mistake{"ProfileThatIsNotThere", {"profile", "apply", "@p.json"}, 1},
        Mistake{"ChartOfPointZero", {"chart", "@r.txt", "--png", "@r.png", "--points", "0"}, 2},
        Mistake{"ChartOfAMissingFile", {"chart", "@r.txt", "--png", "@r.png"}, 1},
        Mistake{"ExportToItsOwnInput", {"export", "@r.txt", "--csv", "@r.txt"}, 1},
        Mistake{"ArchiveWithoutWhatToDo", {"archive", "--folder", "@"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
