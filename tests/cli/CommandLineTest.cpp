/*
 * Checks in this process, without starting recorder-cli, how command lines are parsed and how the
 * help is built from the same tables. ParseOptions turns a CommandSpec and the arguments into
 * either ParsedOptions or the text of a refusal, and the tests look at which of the two they hold.
 * Synopsis, HelpText and the program's overview are compared with the specs that
 * CliProgram::Commands() lists, so an option or a command missing from a help text fails here.
 * Most cases are rows of parameter tables.
 */
#include "ChartCommand.h"
#include "CliProgram.h"
#include "CommandLine.h"
#include "ProfileCommand.h"
#include "ReadCommand.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

CommandSpec WithFlag() {
    CommandSpec spec = ReadCommand::Spec();
    // The empty second string is the place of the value's name in the help; leaving it empty makes
    // the option a flag that takes no value.
    spec.options << OptionSpec{QStringLiteral("fast"), QString(), QStringLiteral("a flag")};
    return spec;
}

// The field port decides which outcome is expected, and error is read only when port is nullptr.
// An empty port is not a refusal: it means that the arguments are accepted and --port has no
// value.
struct ParseCase {
    const char* name;
    QStringList arguments;
    const char* port;   // expected --port value, or nullptr when refused
    const char* error;  // a part of the refusal
};

class OptionParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionParsing, TakesOrRefusesTheArguments) {
    const ParseCase& c = GetParam();
    const auto parsed = ParseOptions(WithFlag(), c.arguments);
    if (c.port) {
        // The text after << is evaluated only when the check fails, when the variant holds the
        // refusal. Taking the QString out of an accepted result would throw.
        ASSERT_TRUE(std::holds_alternative<ParsedOptions>(parsed))
            << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(std::get<ParsedOptions>(parsed).value(QStringLiteral("port")),
                  QString::fromUtf8(c.port));
    } else {
        // ASSERT, because the next line takes the QString out and would throw if the arguments had
        // been accepted.
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(c.error)))
            << std::get<QString>(parsed).toStdString();
    }
}

// Giving an option twice is refused even when the two spellings differ, as in "--port 4 --port=5".
// The curly quotes in the last two expected texts require the message to quote the offending word.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OptionParsing,
    ::testing::Values(
        ParseCase{"ValueAfterTheName", {"--port", "4"}, "4", nullptr},
        ParseCase{"ValueAfterAnEqualsSign", {"--port=/dev/ttyUSB0"}, "/dev/ttyUSB0", nullptr},
        ParseCase{"FlagBesideAValue", {"--fast", "--port", "4"}, "4", nullptr},
        ParseCase{"NothingGiven", {}, "", nullptr},
        ParseCase{"UnknownOption", {"--speed", "3"}, nullptr, "--speed"},
        ParseCase{"ValueMissingAtTheEnd", {"--port"}, nullptr, "--port"},
        ParseCase{"OptionTwice", {"--port", "4", "--port=5"}, nullptr, "--port"},
        ParseCase{"FlagWithAValue", {"--fast=1"}, nullptr, "--fast"},
        ParseCase{"WordThatIsNoOption", {"4"}, nullptr, "“4”"},
        ParseCase{"SingleDashOption", {"-p", "4"}, nullptr, "“-p”"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionParsing, HelpIsAskedForWithEitherSpelling) {
    for (const char* help : {"-h", "--help"}) {
        const auto parsed = ParseOptions(ReadCommand::Spec(), {"--port", "4", help});
        ASSERT_TRUE(std::holds_alternative<ParsedOptions>(parsed)) << help;
        EXPECT_TRUE(std::get<ParsedOptions>(parsed).help) << help;
    }
}

// Text given for --count and the number expected from it; nullopt means that the text must be
// refused.
struct WholeCase {
    const char* text;
    std::optional<qint64> value;
};

class WholeOption : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeOption, IsANumberInItsRangeOrRefusedByName) {
    ParsedOptions options;
    // Put straight into the table, under the name without dashes, so that whole() is tested apart
    // from ParseOptions.
    options.values.insert(QStringLiteral("count"), QString::fromUtf8(GetParam().text));
    QString why;
    // The range is 0 to 100 with both ends allowed. The fallback of 1 must not appear for a bad
    // value, which gives nullopt and a reason naming the option.
    EXPECT_EQ(options.whole(QStringLiteral("count"), 0, 100, 1, &why), GetParam().value);
    if (!GetParam().value) {
        EXPECT_TRUE(why.contains(QStringLiteral("--count"))) << why.toStdString();
    }
}

// 100 and 101 stand on either side of the upper limit, and -1 lies just below the lower one. An
// empty value was still given, so it is refused and does not take the fallback. "0x10" would pass
// as 16 if a base prefix were accepted.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeOption,
    ::testing::Values(WholeCase{"0", 0}, WholeCase{"100", 100}, WholeCase{"101", std::nullopt},
                      WholeCase{"-1", std::nullopt}, WholeCase{"2.5", std::nullopt},
                      WholeCase{"", std::nullopt}, WholeCase{"0x10", std::nullopt}));

// The value is quoted as typed, though it looks like a marker of the message's own.
TEST(WholeOption, QuotesAValueThatLooksLikeAMarkerAsTyped) {
    ParsedOptions options;
    options.values.insert(QStringLiteral("count"), QStringLiteral("%3"));
    QString why;
    EXPECT_FALSE(options.whole(QStringLiteral("count"), 0, 100, 1, &why));
    // The full sentence is compared, since a message filled in step by step could put the 0 or the
    // 100 where the quoted "%3" stands.
    EXPECT_EQ(why, QStringLiteral("--count 的值“%3”不是 0 到 100 之间的整数。"));
}

TEST(WholeOption, TheFallbackStandsInWhenTheOptionIsNotGiven) {
    // No reason is written when the option is absent, so a null pointer is accepted here.
    EXPECT_EQ(ParsedOptions().whole(QStringLiteral("count"), 0, 100, 7, nullptr), 7);
}

// "--name" standing as an option of its own in a help text, not as the start of a longer one.
bool Names(const QString& help, const QString& option) {
    // The lookahead refuses a letter, digit or dash after the name: "--set" is not found in
    // "--set-now", but it is found in "--set]" or before a blank.
    return help.contains(QRegularExpression(
        QStringLiteral("--%1(?![A-Za-z0-9-])").arg(QRegularExpression::escape(option))));
}

TEST(ProgramHelp, NamesEveryOptionOfEveryCommandFromTheParsersOwnTable) {
    const QString overview = CliProgram::Overview();
    for (const CliCommand& command : CliProgram::Commands()) {
        const QString help = HelpText(command.spec);
        // Each option is looked for twice, in the overview of the whole program and in its own
        // command's help, as the two are separate texts.
        for (const OptionSpec& option : command.spec.options) {
            EXPECT_TRUE(Names(overview, option.name))
                << "recorder-cli --help lacks --" << option.name.toStdString() << " of "
                << command.spec.name.toStdString();
            EXPECT_TRUE(Names(help, option.name))
                << command.spec.name.toStdString() << " --help lacks --"
                << option.name.toStdString();
        }
    }
    // An option that a command takes later is in its help without a word written for it.
    CommandSpec profile = ProfileCommand::Spec();
    // Changes a copy of the spec only. The option without a value name must then appear in the
    // synopsis, in the brackets of an optional one.
    profile.options << OptionSpec{QStringLiteral("commit-all"), QString(), QStringLiteral("x")};
    EXPECT_TRUE(Synopsis(profile).endsWith(QStringLiteral("[--commit-all]")))
        << Synopsis(profile).toStdString();
}

TEST(ProgramHelp, ShowsHowEachOptionIsUsed) {
    // Fixes the notation: a required option stands bare, an optional one in square brackets, and
    // options of which one must be chosen stand in round brackets with a bar between them.
    EXPECT_EQ(
        Synopsis(ChartCommand::Spec()),
        QStringLiteral("chart FILE.txt --png OUT.png [--points 1,2,5] [--width PX] [--height PX]"));
    for (const CliCommand& command : CliProgram::Commands()) {
        if (command.spec.name == QLatin1String("clock")) {
            EXPECT_TRUE(Synopsis(command.spec).endsWith(QStringLiteral("(--show | --set-now)")));
        }
        if (command.spec.name == QLatin1String("collect")) {
            EXPECT_EQ(Synopsis(command.spec),
                      QStringLiteral("collect (--file FILE | --check FILE)"));
        }
    }
    // A line of the overview that starts with two blanks and a word is a command: a long
    // synopsis goes on under its first option, never at the start of such a line.
    const QStringList lines = CliProgram::Overview().split(QLatin1Char('\n'));
    QStringList listed;
    for (const QString& line : lines) {
        if (line.contains(QRegularExpression(QStringLiteral("^  [a-z]")))) {
            // Drops the two leading blanks and keeps the first word, so "  chart FILE.txt" gives
            // "chart".
            listed << line.mid(2).section(QLatin1Char(' '), 0, 0);
        }
        // Applies to each line of the overview, not only to those that name a command.
        EXPECT_LE(line.size(), 90) << line.toStdString();
    }
    QStringList names;
    for (const CliCommand& command : CliProgram::Commands())
        names << command.spec.name;
    // Compares the order as well as the names, so a continuation line starting at the second
    // column would show up as an extra entry.
    EXPECT_EQ(listed, names);
}

// A command and the exit codes its help must list, in the order in which they are listed.
struct CodesCase {
    const char* command;
    QList<int> codes;
};

class CommandExitCodes : public ::testing::TestWithParam<CodesCase> {};

// The codes in the table at the end of a command's help.
QList<int> ListedCodes(const QString& help) {
    QList<int> codes;
    // Starts at the last occurrence of the heading, so that numbered lines earlier in the help are
    // not taken for codes.
    const QString table = help.mid(help.lastIndexOf(QStringLiteral("退出码：")));
    // With the multiline option ^ matches at the start of each line. A code is a single digit with
    // two blanks before it and two after it.
    const QRegularExpression line(QStringLiteral("^  ([0-9])  "),
                                  QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(table); match.hasNext();)
        codes << match.next().captured(1).toInt();
    return codes;
}

TEST_P(CommandExitCodes, AreTheOnesTheCommandCanGive) {
    for (const CliCommand& command : CliProgram::Commands()) {
        if (command.spec.name != QLatin1String(GetParam().command)) continue;
        EXPECT_EQ(ListedCodes(HelpText(command.spec)), GetParam().codes);
        return;
    }
    // Reached only if no command has the name, so a misspelt row in the table fails and does not
    // pass unseen.
    ADD_FAILURE() << "no command " << GetParam().command;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandExitCodes,
    ::testing::Values(CodesCase{"download", {0, 1, 2, 3, 4, 5, 6, 7}}, CodesCase{"read", {0, 1, 2, 3, 4}},
                      CodesCase{"clock", {0, 1, 2, 3, 4}}, CodesCase{"collect", {0, 1, 2}},
                      CodesCase{"profile", {0, 1, 2, 3, 4, 5}},
                      CodesCase{"hash-password", {0, 1, 2}}, CodesCase{"chart", {0, 1, 2}}),
    [](const auto& info) {
        // A test name may not contain a dash, so "hash-password" becomes "hashpassword".
        return QString::fromLatin1(info.param.command).remove(QLatin1Char('-')).toStdString();
    });

// Says where the file name ends up after parsing. When option is set, operand is not read and its
// 0 means nothing.
struct FileNameCase {
    const char* what;
    CommandSpec spec;
    QStringList arguments;
    const char* option;  // the option whose value is the file, or nullptr for an operand
    int operand;
};

class FileNames : public ::testing::TestWithParam<FileNameCase> {};

// Qt reads ":name" as one of its built-in resources; a user means a file of that name.
TEST_P(FileNames, StartingWithAColonAreFilesInTheWorkingFolder) {
    const FileNameCase& c = GetParam();
    const auto parsed = ParseOptions(c.spec, c.arguments);
    ASSERT_TRUE(std::holds_alternative<ParsedOptions>(parsed))
        << std::get<QString>(parsed).toStdString();
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    const QString given =
        c.option ? options.value(QString::fromLatin1(c.option)) : options.operands.value(c.operand);
    // The parser is expected to return a full path, which starts with a slash and so is no
    // resource name to Qt. The folder is that of the test process, because the parsing happens
    // here and not in a child.
    EXPECT_EQ(given, QDir::currentPath() + QStringLiteral("/:x.txt"));
    EXPECT_FALSE(given.startsWith(QLatin1Char(':')));
}

// An unknown name gives an empty spec, with no options for the parser to accept.
CommandSpec Named(const char* name) {
    for (const CliCommand& command : CliProgram::Commands())
        if (command.spec.name == QLatin1String(name)) return command.spec;
    return {};
}

// For profile the action "diff" is operand 0, so the file is operand 1. The --file row uses the
// equals sign, so both ways of giving a value are covered.
INSTANTIATE_TEST_SUITE_P(
    Operands, FileNames,
    ::testing::Values(
        FileNameCase{"chart_file", Named("chart"), {":x.txt", "--png", "a.png"}, nullptr, 0},
        FileNameCase{"chart_png", Named("chart"), {"a.txt", "--png", ":x.txt"}, "png", 0},
        FileNameCase{"collect_check", Named("collect"), {"--check", ":x.txt"}, "check", 0},
        FileNameCase{"collect_file", Named("collect"), {"--file=:x.txt"}, "file", 0},
        FileNameCase{"profile_file", Named("profile"), {"diff", ":x.txt"}, nullptr, 1},
        FileNameCase{"download_txt", Named("download"), {"--txt", ":x.txt"}, "txt", 0},
        FileNameCase{"folder", Named("read"), {"--folder", ":x.txt"}, "folder", 0}),
    [](const auto& info) { return std::string(info.param.what); });

// Only a file name that begins with a colon is changed. The colon in "p:x.json" is not the first
// character, and a description is not a file, so ":d" keeps its colon.
TEST(FileNames, OtherWordsStayAsGiven) {
    const auto parsed = ParseOptions(Named("profile"), {"save", "p:x.json", "--description", ":d"});
    ASSERT_TRUE(std::holds_alternative<ParsedOptions>(parsed));
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    EXPECT_EQ(options.operands, (QStringList{"save", "p:x.json"}));
    EXPECT_EQ(options.value(QStringLiteral("description")), QStringLiteral(":d"));
}

TEST(CommandHelp, ListsEveryOptionAndTheExitCodes) {
    const QString help = HelpText(WithFlag());
    // Options that take a value are sought together with the value's name, and the flag without
    // one.
    for (const char* option : {"--port P", "--baud B", "--station N", "--interval MS", "--count K",
                               "--fast", "--help"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
    }
    EXPECT_TRUE(help.contains(QStringLiteral("退出码"))) << help.toStdString();
}

}  // namespace
