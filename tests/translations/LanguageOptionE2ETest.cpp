// --lang on every program, as a user types it: a word other than en or zh is bad usage, and
// in a build tree each program finds the English beside it.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome Start(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

struct Program {
    const char* name;
    const char* path;
    QStringList rest;  // what follows --lang on the command line
};

class LanguageOption : public ::testing::TestWithParam<Program> {};

TEST_P(LanguageOption, AWordOtherThanEnOrZhIsBadUsageNamingIt) {
    QStringList arguments{QStringLiteral("--lang"), QStringLiteral("fr")};
    const Outcome run = Start(QString::fromUtf8(GetParam().path), arguments + GetParam().rest);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--lang \"fr\": en or zh")))
        << run.err.toStdString();
}

// The help comes and nothing says the translation was missing.
TEST_P(LanguageOption, EnglishIsFoundBesideTheProgramInABuildTree) {
    if (GetParam().rest.isEmpty()) GTEST_SKIP() << "the window has no help";
    const Outcome run =
        Start(QString::fromUtf8(GetParam().path),
              QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + GetParam().rest);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.isEmpty());
    EXPECT_FALSE(run.err.contains(QStringLiteral(".qm"))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LanguageOption,
    ::testing::Values(
        Program{"sim", RECORDER_SIM_PATH, {QStringLiteral("--help")}},
        Program{"cli", RECORDER_CLI_PATH, {QStringLiteral("read"), QStringLiteral("--help")}},
        Program{
            "cliExport", RECORDER_CLI_PATH, {QStringLiteral("export"), QStringLiteral("--help")}},
        Program{"window", RECORDER_COMPANION_PATH, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
