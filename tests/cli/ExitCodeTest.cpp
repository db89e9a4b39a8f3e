// The exit codes of recorder-cli, one row for every way a run can end.

#include "CliLineFixture.h"
#include "ExitCode.h"

namespace {

// One run of the program and how it must end. The arguments reach the program as they stand, so a
// relative name such as t.txt is taken from its working folder.
struct ExitCase {
    // Becomes the last part of the test's name, so gtest needs it unique and made of letters,
    // digits and underscores.
    const char* name;
    QStringList simulatorCommands;  // sent before the run
    QStringList arguments;
    ExitCode code;
    // Held as UTF-8 and converted before the search. An empty text is contained in every string,
    // which is how a row asks for nothing.
    const char* message;  // a part of standard error; empty: nothing needed
};

// gtest builds a new fixture object for each row, so a fault set for one row does not carry over
// to the next.
class ExitCodes : public ::testing::TestWithParam<ExitCase>, public CliLineFixture {};

TEST_P(ExitCodes, TellTheOutcomesApart) {
    const ExitCase& c = GetParam();
    // Started for every row, even those that end before the line is opened. The five records are
    // the ones the DownloadRead row expects to see counted.
    ASSERT_TRUE(startSimulator(5));
    // Sent in the order listed. A command the simulator refuses ends the row here, since the run
    // would otherwise meet a healthy recorder and say nothing about the fault.
    for (const QString& command : c.simulatorCommands)
        ASSERT_TRUE(sim.command(command)) << command.toStdString();
    const CliResult result = cli.run(c.arguments);
    EXPECT_EQ(result.exitCode, ToInt(c.code)) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QString::fromUtf8(c.message)))
        << result.errText().toStdString();
}

// Arguments that cannot be used give BadUsage, a device that is not there PortNotOpen, and trouble
// with a folder or output file Failure. NoAnswer covers silence, another station number and a
// garbled reply alike. RecordsMissing needs a recorder that answers in part: with record 2 silent
// the count still arrives and the run names that record, while a wholly silent recorder fails at
// the count and gives NoAnswer.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExitCodes,
    ::testing::Values(
        ExitCase{"Help", {}, {"--help"}, ExitCode::Success, ""},
        ExitCase{"CommandHelp", {}, {"read", "--help"}, ExitCode::Success, ""},
        ExitCase{"HelpForACommand", {}, {"help", "download"}, ExitCode::Success, ""},
        ExitCase{"ReadAnswered", {}, {"read"}, ExitCode::Success, ""},
        ExitCase{"NoCommand", {}, {}, ExitCode::BadUsage, "recorder-cli <命令>"},
        ExitCase{"UnknownCommand", {}, {"fetch"}, ExitCode::BadUsage, "“fetch”"},
        ExitCase{"UnknownOption", {}, {"read", "--speed", "3"}, ExitCode::BadUsage, "--speed"},
        ExitCase{"CountNoNumber", {}, {"read", "--count", "many"}, ExitCode::BadUsage, "many"},
        ExitCase{"RateNotInTheList", {}, {"read", "--baud", "1200"}, ExitCode::BadUsage, "1200"},
        ExitCase{"NoSuchDevice",
                 {},
                 {"read", "--port", "/dev/no-such-recorder"},
                 ExitCode::PortNotOpen,
                 "/dev/no-such-recorder"},
        // The simulator's link lies in the working folder: a bare name that is a file there.
        ExitCase{"DeviceInTheWorkingFolder",
                 {},
                 {"read", "--port", "recorder.pty"},
                 ExitCode::Success,
                 ""},
        ExitCase{"ComNameOfPort4", {}, {"read", "--port", "COM4"}, ExitCode::Success, ""},
        // Named from the root, with a blank before the words.
        ExitCase{"RelativePathNotThere",
                 {},
                 {"read", "--port", "sub/none"},
                 ExitCode::PortNotOpen,
                 "/sub/none 不存在。"},
        ExitCase{"PortNumberWithoutDevice",
                 {},
                 {"read", "--port", "9"},
                 ExitCode::PortNotOpen,
                 "COM9（/dev/ttyS8）"},
        ExitCase{"SilentRecorder", {"silent"}, {"read"}, ExitCode::NoAnswer, "没有应答"},
        ExitCase{"OtherStation", {}, {"read", "--station", "22"}, ExitCode::NoAnswer, "设备 22"},
        ExitCase{"GarbledReply", {"garbage"}, {"read"}, ExitCode::NoAnswer, "校验"},
        ExitCase{"DownloadWithoutAFile", {}, {"download"}, ExitCode::BadUsage, "--txt"},
        ExitCase{
            "DownloadRead", {}, {"download", "--txt", "t.txt"}, ExitCode::Success, "读到 5 条"},
        ExitCase{"DownloadSilent",
                 {"silent"},
                 {"download", "--txt", "t.txt"},
                 ExitCode::NoAnswer,
                 "读条数"},
        ExitCase{"DownloadMissingARecord",
                 {"recordfault 2 silent"},
                 {"download", "--txt", "t.txt"},
                 ExitCode::RecordsMissing,
                 "第 2 条"},
        ExitCase{"DownloadIntoNoFolder",
                 {},
                 {"download", "--txt", "/no/such/folder/t.txt"},
                 ExitCode::Failure,
                 "/no/such/folder"},
        // The workbook would replace the text file it was just written over.
        ExitCase{"DownloadIntoOneFileTwice",
                 {},
                 {"download", "--txt", "both.out", "--xls", "./both.out"},
                 ExitCode::BadUsage,
                 "both.out"},
        ExitCase{"ClockWithoutWhatToDo", {}, {"clock"}, ExitCode::BadUsage, "--show"},
        ExitCase{"ClockBoth", {}, {"clock", "--show", "--set-now"}, ExitCode::BadUsage, "--show"},
        ExitCase{
            "FolderWithoutAName", {}, {"read", "--folder", ""}, ExitCode::BadUsage, "--folder"},
        // comm.set is a file, so no program folder can be made under it.
        ExitCase{"FolderThatCannotBeMade",
                 {},
                 {"read", "--folder", "comm.set/service"},
                 ExitCode::Failure,
                 "comm.set/service"},
        ExitCase{"ClockShown", {}, {"clock", "--show"}, ExitCode::Success, ""},
        ExitCase{"ClockSilent", {"silent"}, {"clock", "--show"}, ExitCode::NoAnswer, "时钟"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
