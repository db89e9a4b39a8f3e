#include "CommandLine.h"
#include "ReadCommand.h"

#include <gtest/gtest.h>

namespace {

CommandSpec WithFlag() {
    CommandSpec spec = ReadCommand::Spec();
    spec.options << OptionSpec{QStringLiteral("fast"), QString(), QStringLiteral("a flag")};
    return spec;
}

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
        ASSERT_TRUE(std::holds_alternative<ParsedOptions>(parsed))
            << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(std::get<ParsedOptions>(parsed).value(QStringLiteral("port")),
                  QString::fromUtf8(c.port));
    } else {
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(c.error)))
            << std::get<QString>(parsed).toStdString();
    }
}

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

struct WholeCase {
    const char* text;
    std::optional<qint64> value;
};

class WholeOption : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeOption, IsANumberInItsRangeOrRefusedByName) {
    ParsedOptions options;
    options.values.insert(QStringLiteral("count"), QString::fromUtf8(GetParam().text));
    QString why;
    EXPECT_EQ(options.whole(QStringLiteral("count"), 0, 100, 1, &why), GetParam().value);
    if (!GetParam().value) {
        EXPECT_TRUE(why.contains(QStringLiteral("--count"))) << why.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, WholeOption,
    ::testing::Values(WholeCase{"0", 0}, WholeCase{"100", 100}, WholeCase{"101", std::nullopt},
                      WholeCase{"-1", std::nullopt}, WholeCase{"2.5", std::nullopt},
                      WholeCase{"", std::nullopt}, WholeCase{"0x10", std::nullopt}));

TEST(WholeOption, TheFallbackStandsInWhenTheOptionIsNotGiven) {
    EXPECT_EQ(ParsedOptions().whole(QStringLiteral("count"), 0, 100, 7, nullptr), 7);
}

TEST(CommandHelp, ListsEveryOptionAndTheExitCodes) {
    const QString help = HelpText(WithFlag());
    for (const char* option : {"--port P", "--baud B", "--station N", "--interval MS", "--count K",
                               "--fast", "--help"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
    }
    EXPECT_TRUE(help.contains(QStringLiteral("退出码"))) << help.toStdString();
}

}  // namespace
