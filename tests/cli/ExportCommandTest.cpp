/*
 * Runs the export command of recorder-cli on text exports and compares its workbook and CSV with
 * what the export functions give for the same records. The command has to parse a text file made
 * from RecordText, while the reference is built from RecordText directly, so anything lost on the
 * way through the text shows up. Further tests cover damaged lines, refused runs that must leave
 * the files alone, and the row limit of a sheet. The last ones hold the program to its split: it
 * exports by itself and takes the other commands from a library beside it.
 */
#include "CliProcess.h"
#include "ExportRuns.h"
#include "Frames.h"
#include "LinkClosure.h"
#include "WorkbookExport.h"
#include "WorksheetCsv.h"
#include "XlsCells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A fixed moment handed to the window's export, so that run does not depend on the clock.
const QDateTime kMarch5 = QDateTime(QDate(2026, 3, 5), QTime(9, 7));

// The record text of 30 records as the download writes it, with negative values and a
// rejected piece (0D0A) whose number the later records keep.
QString RecordText() {
    QString text;
    for (int i = 0; i < 30; ++i) {
        // The marker byte 5B, then the date and hour with their digits as hex, 26 12 05 09 for
        // 2026-12-05 09h. The minute follows as the sixth byte, and 20 values of two bytes fill
        // the record to 46.
        QByteArray bytes("\x5B\x26\x12\x05\x09", 5);
        bytes.append(char(i));
        for (int p = 0; p < 20; ++p) {
            // Point index 3 is 0xFF38 in every record, -200 as a signed 16-bit value. The others
            // differ by record and point: i = 1, p = 2 gives 301 + 34 = 335, sent as 01 4F. The
            // largest sum, 29 * 301 + 19 * 17 = 9052, is below 0x3100, so the remainder changes
            // nothing until there are more records or points.
            const int raw = p == 3 ? 0xFF38 : (i * 301 + p * 17) % 0x3100;
            bytes.append(char(raw >> 8)).append(char(raw & 0xFF));
        }
        text += ShowHex(bytes);
        // Stands behind the fifth record, so that good records lie on both sides of it. The text
        // export still has 30 lines.
        if (i == 4) text += QStringLiteral(" 5B 26 12 05 09 30 0D0A 00 00 00");
    }
    return text;
}

// Each test starts with records.txt, the text export of RecordText, as the input for the command.
class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            RunTextExport(RecordText(), kRecorder20, QStringLiteral("0"), path("records.txt"))
                .written());
    }
    QString path(const QString& name) const { return cli.folder.filePath(name); }

    CliInstall cli;
};

TEST_F(ExportCommand, WritesTheWorkbookTheWindowWritesForTheRecordsOfTheTextExport) {
    const CliResult result = cli.run(
        {"export", path("records.txt"), "--xls", path("out.xls"), "--csv", path("out.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("30 条记录已写入")))
        << result.errText().toStdString();

    // Works from the hex text and not from records.txt, so kind, value and format of each cell
    // must survive the command's detour through the text file.
    const ExportOutcome window = RunWorkbookExport(RecordText(), kRecorder20, QStringLiteral("0"),
                                                   cli.folder.path(), kMarch5);
    ASSERT_TRUE(window.written()) << window.message.toStdString();
    const XlsCells ours = XlsCells::Read(path("out.xls"));
    const XlsCells theirs = XlsCells::Read(window.path);
    ASSERT_TRUE(ours.ok) << ours.why.toStdString();
    ASSERT_TRUE(theirs.ok) << theirs.why.toStdString();
    EXPECT_EQ(ours.cells.size(), theirs.cells.size());
    EXPECT_EQ(ours.cells.count({32, 21}), 1u)
        << "record 30 sits in row 32 behind the rejected piece";
    // Walks the reference cells only; the equal sizes above rule out extra cells in the command's
    // workbook.
    for (const auto& [at, cell] : theirs.cells) {
        const auto found = ours.cells.find(at);
        ASSERT_NE(found, ours.cells.end()) << "row " << at.first << " column " << at.second;
        EXPECT_EQ(found->second.kind, cell.kind) << at.first << "," << at.second;
        EXPECT_EQ(found->second.value, cell.value) << at.first << "," << at.second;
        EXPECT_EQ(found->second.format, cell.format) << at.first << "," << at.second;
    }

    // Compared byte for byte with the CSV of a sheet built in this process from the same records.
    EXPECT_EQ(cli.folder.read(QStringLiteral("out.csv")),
              WorksheetCsv(RecordWorkbook(ParseRecordText(RecordText(), 0, kRecorder20)).sheet()));
}

TEST_F(ExportCommand, NamesEachDamagedLineAndExportsTheRest) {
    QByteArray text = cli.folder.read(QStringLiteral("records.txt"));
    text.replace("@3\"", "@3");            // line 3 loses its closing quote
    text.replace("09:09  ", "09:09  1X");  // line 10 gets a first value that is no number
    text += "\"2026-12-05 09:40  01.00 01.00 @1\"\r\n";  // and a repeat at the end
    cli.folder.write(QStringLiteral("records.txt"), text);
    const CliResult result = cli.run({"export", path("records.txt"), "--csv", path("out.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    const QString err = result.errText();
    EXPECT_TRUE(err.contains(QStringLiteral("跳过第 3 行不是记录行"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("跳过第 10 行的 1# 数值“1X"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("跳过第 31 行的记录号 1 在第 1 行已经出现过")));
    // 30 lines and one added make 31, less the three skipped ones. Skipped lines do not make the
    // run fail.
    EXPECT_TRUE(err.contains(QStringLiteral("28 条记录已写入"))) << err.toStdString();
    // Record 3's row stays empty: the header rows, then the records from row 3.
    const QList<QByteArray> lines = cli.folder.read(QStringLiteral("out.csv")).split('\n');
    // Counting from 0, record n is at index n + 1: record 3 at 4, record 4 at 5 with its minute
    // 03. A skipped record leaves a gap and does not move the later ones up.
    EXPECT_TRUE(lines[4].startsWith(",,,")) << lines[4].constData();
    EXPECT_TRUE(lines[5].startsWith("\"2026-12-05 09:03 \",")) << lines[5].constData();
}

struct Refusal {
    const char* what;
    QStringList
        arguments;  // after "export"; TXT, NOTES, EMPTY, OLD, OUT and DIR stand for the files
    // 2 where the arguments themselves are wrong, 1 where the files they name cannot be used.
    int exitCode;
    QString says;
};

class ExportRefuses : public ::testing::TestWithParam<Refusal> {};

// Nothing is written, and a workbook already there keeps its bytes.
TEST_P(ExportRefuses, WithAReasonAndLeavesEveryFileAsItWas) {
    CliInstall cli;
    ASSERT_TRUE(RunTextExport(RecordText(), kRecorder20, QStringLiteral("0"),
                              cli.folder.filePath("records.txt"))
                    .written());
    const QByteArray records = cli.folder.read(QStringLiteral("records.txt"));
    cli.folder.write(QStringLiteral("notes.txt"), "shopping list\r\nbread\r\n");
    cli.folder.write(QStringLiteral("empty.txt"), "");
    cli.folder.write(QStringLiteral("old.xls"), "an earlier workbook");
    QStringList arguments{QStringLiteral("export")};
    for (QString argument : GetParam().arguments) {
        // The words are replaced wherever they occur in an argument, and only in capitals, so the
        // option --xls is left alone while DIR/gone.txt becomes a path in the test's folder. The
        // first pair is spelled out to give the list its type.
        for (const auto& [name, file] : {std::pair{"TXT", "records.txt"},
                                         {"NOTES", "notes.txt"},
                                         {"EMPTY", "empty.txt"},
                                         {"OLD", "old.xls"},
                                         {"OUT", "out.xls"},
                                         {"DIR", "."}})
            argument.replace(QLatin1String(name), cli.folder.filePath(QLatin1String(file)));
        arguments << argument;
    }
    const CliResult result = cli.run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(GetParam().says)) << result.errText().toStdString();
    EXPECT_FALSE(QFile::exists(cli.folder.filePath(QStringLiteral("out.xls"))));
    // Matters most for the row that names old.xls for both outputs, as the next line does for the
    // row that would write over its own input.
    EXPECT_EQ(cli.folder.read(QStringLiteral("old.xls")), "an earlier workbook");
    EXPECT_EQ(cli.folder.read(QStringLiteral("records.txt")), records);
    // The program, its library, comm.set, ModSet.set and the four files: no temporary left.
    EXPECT_EQ(QDir(cli.folder.path()).entryList(QDir::Files).size(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRefuses,
    ::testing::Values(
        Refusal{"NoFile", {"--xls", "OUT"}, 2, QStringLiteral("需要一个文本导出文件")},
        Refusal{"NoOutput", {"TXT"}, 2, QStringLiteral("需要 --xls OUT.xls 或 --csv OUT.csv")},
        Refusal{"EmptyName", {"TXT", "--xls="}, 2, QStringLiteral("--xls 的文件名是空的")},
        Refusal{"UnknownOption", {"TXT", "--xlsx", "OUT"}, 2, QStringLiteral("没有选项 --xlsx")},
        Refusal{"TwoFiles", {"TXT", "NOTES", "--xls", "OUT"}, 2, QStringLiteral("不认识参数")},
        Refusal{"Missing",
                {"DIR/gone.txt", "--xls", "OUT"},
                1,
                QStringLiteral("打不开：没有这个文件或文件夹")},
        Refusal{"OutputIsTheInput", {"TXT", "--csv", "TXT"}, 1, QStringLiteral("是要读的文本文件")},
        Refusal{"BothOutputsOneFile",
                {"TXT", "--xls", "OLD", "--csv", "OLD"},
                1,
                QStringLiteral("指向同一个文件")},
        Refusal{"OutputAFolder", {"TXT", "--xls", "DIR"}, 1, QStringLiteral("是一个文件夹")},
        Refusal{"OutputFolderMissing",
                {"TXT", "--xls", "DIR/gone/out.xls"},
                1,
                QStringLiteral("不存在")},
        // A device that never ends is read up to the largest export, not until memory ends.
        Refusal{"EndlessDevice", {"/dev/zero", "--xls", "OUT"}, 1, QStringLiteral("太大")},
        Refusal{"EmptyFile", {"EMPTY", "--xls", "OUT"}, 1, QStringLiteral("没有可以导出的记录")},
        Refusal{"NoExport", {"NOTES", "--xls", "OUT"}, 1, QStringLiteral("第 2 行不是记录行")}),
    [](const auto& info) { return std::string(info.param.what); });

// The record's number decides, not how many lines there are. A sheet of this format has 65536 rows
// and two go to the headings, which leaves 65534; record 65535 would need row 65537. Record 1
// would fit, but it is not written alone.
TEST(ExportCommandRows, ARecordBeyondTheSheetsRowsWritesNothing) {
    CliInstall cli;
    cli.folder.write(QStringLiteral("big.txt"),
                     "\"2026-12-05 09:30  01.00 01.00 @1\"\r\n"
                     "\"2026-12-05 09:31  01.00 01.00 @65535\"\r\n");
    const CliResult result = cli.run(
        {"export", cli.folder.filePath("big.txt"), "--xls", cli.folder.filePath("out.xls")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(
        result.errText().contains(QStringLiteral("第 65535 条记录：一个工作表最多放 65534 条")))
        << result.errText().toStdString();
    EXPECT_FALSE(cli.folder.exists(QStringLiteral("out.xls")));
}

TEST(ExportCommandHelp, IsTheSameWhetherTheProgramOrItsCommandsLibraryGivesIt) {
    CliInstall cli;
    const CliResult own = cli.run({"export", "--help"});
    const CliResult fromLibrary = cli.run({"help", "export"});
    ASSERT_EQ(own.exitCode, 0);
    ASSERT_EQ(fromLibrary.exitCode, 0);
    EXPECT_EQ(own.out, fromLibrary.out);
    EXPECT_TRUE(own.outText().startsWith(QStringLiteral("用法：recorder-cli export FILE.txt")));
    // The line break and two blanks tie the match to an entry in the list of commands, not to a
    // mention elsewhere.
    EXPECT_TRUE(cli.run({"--help"}).outText().contains(QStringLiteral("\n  export FILE.txt")));
}

// The export starts without the libraries the other commands need: ldd sees QtCore alone
// of Qt, and the build's list of what recorder-cli itself links holds the export's rooms.
TEST(ExportCommandStart, LoadsQtCoreAloneAndNoRoomOfTheLineOrTheAccounts) {
    if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty()) GTEST_SKIP() << "no ldd";
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(RECORDER_CLI_PATH)});
    ASSERT_TRUE(ldd.waitForFinished());
    const QByteArray libraries = ldd.readAllStandardOutput();
    // Must come first: if ldd printed nothing useful, every search for an unwanted library below
    // would pass.
    ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.constData();
    for (const char* heavy : {"libQt6Gui", "libQt6Network", "libQt6SerialPort", "libsodium",
                              "libmosquitto", "libmodbus"})
        EXPECT_FALSE(libraries.contains(heavy)) << heavy;

    // Libraries linked statically do not show in ldd's output, so the build's own list of linked
    // targets is read as well.
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(RECORDER_CLI_FRONT_LINKS));
    ASSERT_TRUE(targets.has_value()) << RECORDER_CLI_FRONT_LINKS;
    for (const LinkedTarget& target : *targets) {
        const std::string name = target.name.toStdString();
        if (target.room == QLatin1String("imported")) {
            // Of Qt the core and what it stands on; no library of pkg-config (the hash, the
            // broker's client, libmodbus).
            EXPECT_FALSE(target.name.startsWith(QLatin1String("Qt6::")) &&
                         target.name != QLatin1String("Qt6::Core") &&
                         target.name != QLatin1String("Qt6::Platform"))
                << name;
            EXPECT_FALSE(target.name.startsWith(QLatin1String("PkgConfig::"))) << name;
            continue;
        }
        // The QtCore rooms below the export: the record value, the protocol's values, the
        // forms and texts, the whole-file writer.
        EXPECT_TRUE(target.room == QLatin1String("cli") || target.room == QLatin1String("export") ||
                    target.room == QLatin1String("records") ||
                    target.room == QLatin1String("link") || target.room == QLatin1String("forms") ||
                    target.room == QLatin1String("app"))
            << name << " in " << target.room.toStdString();
        // The rooms link and cli are allowed as a whole above, so these two targets in particular
        // have to be ruled out by name.
        EXPECT_NE(target.name, QStringLiteral("link_serial"));
        EXPECT_NE(target.name, QStringLiteral("cli_core"));
    }
}

// The other commands come from the library beside the program; without it each says where
// it looked, and the export still runs.
TEST(ExportCommandStart, WithoutTheCommandsLibraryTheOthersSayWhereItWasLookedFor) {
    CliInstall cli;
    const QString library = QFileInfo(QStringLiteral(RECORDER_CLI_COMMANDS_PATH)).fileName();
    // Taken from this test's own folder, not from the build. Even the help of read needs the
    // library, so the run below must fail with its name.
    ASSERT_TRUE(QFile::remove(cli.folder.filePath(library)));
    const CliResult read = cli.run({"read", "--help"});
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_TRUE(read.errText().contains(QStringLiteral("找不到命令库 %1").arg(library)))
        << read.errText().toStdString();
    ASSERT_TRUE(
        RunTextExport(RecordText(), kRecorder20, QStringLiteral("0"), cli.folder.filePath("r.txt"))
            .written());
    EXPECT_EQ(
        cli.run({"export", cli.folder.filePath("r.txt"), "--xls", cli.folder.filePath("r.xls")})
            .exitCode,
        0);
}

}  // namespace
