/*
 * Runs the download command of recorder-cli against a simulated recorder and judges it by exit
 * code, error text and the files left behind. What the records should look like comes by a second
 * road: libmodbus reads the simulator's memory, and the window's export functions turn that into
 * reference files. Faults are set by commands to the simulator, and the memory must be read while
 * the recorder answers normally. Expected counts rest on SetUp, which leaves 32 records, or six
 * for the late recorder.
 */
#include "CliLineFixture.h"
#include "ExportRuns.h"
#include "Frames.h"
#include "LateRecorderCases.h"
#include "ModbusMaster.h"
#include "XlsCells.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

constexpr int kStation = 21;
// 23 registers of two bytes make the 46 bytes of a record: six for the marker and the date, then
// 20 values of two bytes.
constexpr int kRecordRegisters = 23;

class DownloadOnALine : public ::testing::Test, public CliLineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(startSimulator(30));
        // Two more records whose values hold negatives and the marker byte 5B.
        const int pinned[] = {0x5B5B, 0x5B01, 0x015B, 0x3039, 0xFF38, 0x005B, 0x5B00, 0x3100};
        // Eight values cycle over the 20 points, so points 0, 8 and 16 all get 0x5B5B. They are
        // sent in decimal: 0xFF38 goes out as 65336, which is -200 as a signed 16-bit value.
        for (int p = 0; p < 20; ++p)
            ASSERT_TRUE(sim.command(QStringLiteral("set %1 %2").arg(p).arg(pinned[p % 8])));
        ASSERT_TRUE(sim.command(QStringLiteral("record")));
        ASSERT_TRUE(sim.command(QStringLiteral("record")));
    }

    QString path(const char* name) const { return cli.folder.filePath(QString::fromUtf8(name)); }

    CliResult download(const QStringList& more = {}) {
        return cli.run(QStringList{"download", "--txt", path("out.txt"), "--xls", path("out.xls")} +
                       more);
    }

    // The recorder's memory read by libmodbus's own master, as the record text of the window:
    // each record's 46 data bytes as a blank and two hex digits.
    QString memoryAsRecordText(int* count) {
        ModbusMaster master(sim.linkPath(), kStation);
        EXPECT_TRUE(master.isConnected());
        const auto stored = master.holding(0x79);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function returns a QString. A failed read then counts as zero records and skips the
        // loop.
        EXPECT_TRUE(stored.has_value());
        *count = stored.value_or(0);
        QString text;
        for (int n = 1; n <= *count; ++n) {
            // Records lie one behind the other from input register 0: record 1 at 0, record 2 at
            // 23, record 32 at 713.
            const auto registers = master.input((n - 1) * kRecordRegisters, kRecordRegisters);
            EXPECT_TRUE(registers.has_value()) << "record " << n;
            QByteArray bytes;
            for (std::uint16_t value : registers.value_or(std::vector<std::uint16_t>{})) {
                bytes.append(char(value >> 8));
                bytes.append(char(value & 0xFF));
            }
            text += ShowHex(bytes);
        }
        return text;
    }

    static QByteArray Read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DownloadOnALine, BothFilesEqualWhatTheWindowsExportsWriteFromTheSameRecords) {
    const CliResult result = download();
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();

    int count = 0;
    const QString recordText = memoryAsRecordText(&count);
    ASSERT_EQ(count, 32);
    const QString windowText = path("window.txt");
    ASSERT_TRUE(
        RunTextExport(recordText, kRecorder20, QString::number(count), windowText).written());
    const QByteArray text = Read(path("out.txt"));
    // One line per record and no heading. The count also keeps the comparison below from passing
    // on two unreadable files, since Read gives empty bytes for both.
    EXPECT_EQ(text.count("\r\n"), count);
    EXPECT_EQ(text, Read(windowText));

    const QString windowFolder = path("window");
    ASSERT_TRUE(QDir().mkpath(windowFolder));
    const ExportOutcome workbook =
        RunWorkbookExport(recordText, kRecorder20, QString::number(count), windowFolder,
                          QDateTime::currentDateTime());
    ASSERT_TRUE(workbook.written()) << workbook.message.toStdString();
    const XlsCells ours = XlsCells::Read(path("out.xls"));
    const XlsCells theirs = XlsCells::Read(workbook.path);
    ASSERT_TRUE(ours.ok) << ours.why.toStdString();
    ASSERT_TRUE(theirs.ok) << theirs.why.toStdString();
    // Equal sizes, together with every reference cell being found below, mean that neither
    // workbook has a cell the other lacks.
    EXPECT_EQ(ours.cells.size(), theirs.cells.size());
    // Record n stands in row n + 2, behind two heading rows, and its 20 values follow the date:
    // record 32 ends at row 34, column 21.
    EXPECT_EQ(ours.cells.count({count + 2, 21}), 1u) << "the last record's last value";
    for (const auto& [at, cell] : theirs.cells) {
        const auto found = ours.cells.find(at);
        ASSERT_NE(found, ours.cells.end()) << "row " << at.first << " column " << at.second;
        EXPECT_EQ(found->second.kind, cell.kind) << at.first << "," << at.second;
        EXPECT_EQ(found->second.value, cell.value) << at.first << "," << at.second;
        EXPECT_EQ(found->second.format, cell.format) << at.first << "," << at.second;
    }
}

TEST_F(DownloadOnALine, FastGivesTheSameFilesAndStillRetries) {
    ASSERT_EQ(download().exitCode, 0);
    const QByteArray text = Read(path("out.txt"));
    const XlsCells cells = XlsCells::Read(path("out.xls"));
    // Set only after the plain download, which would otherwise use up the single bad reply and
    // leave the fast run nothing to retry.
    ASSERT_TRUE(sim.command(QStringLiteral("recordfault 9 badcrc 1")));
    const CliResult fast = download({"--fast"});
    ASSERT_EQ(fast.exitCode, 0) << fast.errText().toStdString();
    EXPECT_TRUE(fast.errText().contains(QStringLiteral("重试 1 次")))
        << fast.errText().toStdString();
    EXPECT_EQ(Read(path("out.txt")), text);
    const XlsCells again = XlsCells::Read(path("out.xls"));
    ASSERT_TRUE(again.ok) << again.why.toStdString();
    EXPECT_EQ(again.cells.size(), cells.cells.size());
    for (const auto& [at, cell] : cells.cells)
        EXPECT_EQ(again.cells.at(at).value, cell.value) << at.first << "," << at.second;
}

TEST_F(DownloadOnALine, ARecordWithABadCrcOnItsFirstTryStillArrives) {
    ASSERT_TRUE(sim.command(QStringLiteral("recordfault 7 badcrc 1")));
    const CliResult result = download();
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("读到 32 条，重试 1 次")))
        << result.errText().toStdString();
    const QByteArray text = Read(path("out.txt"));
    EXPECT_EQ(text.count("\r\n"), 32);
    // With the at sign in front, the lines numbered 17 and 27 cannot match.
    EXPECT_TRUE(text.contains("@7\"\r\n"));
}

TEST_F(DownloadOnALine, ARecordThatNeverArrivesIsNamedAndTheRestIsWritten) {
    // Without a number of times the fault outlasts the retries, so record 3 stays missing: 32 - 1
    // = 31 lines, and exit code 5 although both files are written.
    ASSERT_TRUE(sim.command(QStringLiteral("recordfault 3 silent")));
    const CliResult result = download();
    EXPECT_EQ(result.exitCode, 5) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("第 3 条")))
        << result.errText().toStdString();
    // Where the records went, in the command line's words: no box of the window.
    EXPECT_TRUE(result.errText().contains(QStringLiteral("已读到的 31 条记录都在写出的文件中")))
        << result.errText().toStdString();
    EXPECT_FALSE(result.errText().contains(QStringLiteral("数据区")));
    EXPECT_EQ(Read(path("out.txt")).count("\r\n"), 31);
    EXPECT_TRUE(XlsCells::Read(path("out.xls")).ok);
}

TEST_F(DownloadOnALine, ASilentRecorderLeavesEarlierFilesAsTheyWere) {
    QFile earlier(path("out.txt"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("yesterday\r\n");
    earlier.close();
    // A recorder that answers nothing already fails the reading of the record count, before either
    // output is put in place. So the old text survives and no workbook appears.
    ASSERT_TRUE(sim.command(QStringLiteral("silent")));
    const CliResult result = download();
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_TRUE(result.errText().contains(QStringLiteral("读条数")))
        << result.errText().toStdString();
    EXPECT_EQ(Read(path("out.txt")), QByteArray("yesterday\r\n"));
    EXPECT_FALSE(QFile::exists(path("out.xls")));
}

TEST_F(DownloadOnALine, TheLineVanishingMidwayEndsItAndWritesWhatCame) {
    QProcess process;
    process.setWorkingDirectory(cli.folder.path());
    process.start(cli.folder.filePath(QStringLiteral("recorder-cli")),
                  {"download", "--txt", path("out.txt")});
    ASSERT_TRUE(process.waitForStarted());
    // Wait until a few records are in, by the progress lines, then take the recorder away.
    process.setReadChannel(QProcess::StandardError);
    QByteArray err;
    // Output arrives in pieces that may split a line or a character, so the bytes are gathered and
    // searched as a whole. Ten seconds without new output fails the test instead of hanging it.
    while (!err.contains("读取记录 4/32")) {
        ASSERT_TRUE(process.waitForReadyRead(10000)) << err.constData();
        err += process.readAllStandardError();
    }
    sim.stop();
    ASSERT_TRUE(process.waitForFinished(20000));
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 3) << err.constData();
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("已断开"))) << err.constData();
    const qsizetype lines = Read(path("out.txt")).count("\r\n");
    // Four records were in when the simulator was stopped, and more may have come in the meantime,
    // so the count has bounds and no exact value.
    EXPECT_GE(lines, 4);
    EXPECT_LT(lines, 32);
}

// The simulator traces every request it receives: none may come before the outputs pass.
TEST(DownloadOutputs, AnOutputThatCannotBeWrittenEndsItBeforeAnyRequest) {
    CliLineFixture line;
    ASSERT_TRUE(line.startSimulator(30, {QStringLiteral("--trace")}));
    // Only the workbook's folder is missing. The text file could be written, yet it must not be
    // left behind either.
    const QString missing = line.cli.folder.filePath(QStringLiteral("gone/out.xls"));
    const CliResult result =
        line.cli.run({"download", "--txt", line.cli.folder.filePath("out.txt"), "--xls", missing});
    EXPECT_EQ(result.exitCode, 1) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(
        QStringLiteral("--xls 的文件不能写出，没有读取记录：文件夹“%1”不存在。")
            .arg(line.cli.folder.filePath(QStringLiteral("gone")))))
        << result.errText().toStdString();
    EXPECT_FALSE(QFile::exists(line.cli.folder.filePath("out.txt")));
    // A command is answered after any trace line that came before it.
    ASSERT_TRUE(line.sim.command(QStringLiteral("normal")));
    for (const QString& printed : line.sim.output())
        EXPECT_FALSE(printed.startsWith(QStringLiteral("request"))) << printed.toStdString();
}

TEST_F(DownloadOnALine, ProgressLinesGoToStandardErrorWhenItIsNoTerminal) {
    const CliResult result = download();
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.errText().contains(QStringLiteral("读取记录 32/32\n")))
        << result.errText().toStdString();
    EXPECT_FALSE(result.err.contains('\r'));
}

/// Six records, and a recorder whose record replies all come later than the wait.
class LateRecorderDownload : public DownloadOnALine,
                             public ::testing::WithParamInterface<LateCase> {
protected:
    // Replaces the base SetUp without calling it, so there are six records and none of the pinned
    // values.
    void SetUp() override { ASSERT_TRUE(startSimulator(6)); }

    // The lines of a text export without their "@n" ends, which count the pieces read.
    static QStringList Records(const QByteArray& text) {
        QStringList lines;
        for (const QString& line :
             QString::fromLatin1(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.section(QLatin1Char('@'), 0, 0);
        return lines;
    }
};

TEST_P(LateRecorderDownload, WritesOnlyTheRecordsAskedNamesTheRestAndFails) {
    ASSERT_TRUE(sim.command(QStringLiteral("late %1 4").arg(GetParam().lateMs)));
    const CliResult result =
        download(GetParam().wholeReply ? QStringList{"--fast"} : QStringList{});
    const QString err = result.errText();
    // Back to prompt answers before the memory is read, or the late replies would spoil the
    // reference too.
    ASSERT_TRUE(sim.command(QStringLiteral("normal")));
    int count = 0;
    const QString memory = memoryAsRecordText(&count);
    ASSERT_EQ(count, 6);
    ASSERT_TRUE(RunTextExport(memory, kRecorder20, QStringLiteral("6"), path("all.txt")).written());
    const QStringList all = Records(Read(path("all.txt")));
    const QStringList got = Records(Read(path("out.txt")));

    EXPECT_NE(result.exitCode, 0) << err.toStdString();
    EXPECT_TRUE(result.exitCode == 4 || result.exitCode == 5) << result.exitCode;
    EXPECT_TRUE(err.contains(QStringLiteral("比等待时间晚"))) << err.toStdString();
    // Each line is a stored record, each once and in the order stored.
    qsizetype last = -1;
    // Searching from behind the last hit makes order and uniqueness part of the match: stored
    // records 2 and 4 are found at indexes 1 and 3, while a second record 2 right after the first
    // would be sought from index 2 on and give -1.
    for (const QString& line : got) {
        const qsizetype at = all.indexOf(line, last + 1);
        ASSERT_GE(at, 0) << "not the next stored record: " << line.toStdString();
        last = at;
    }
    if (GetParam().lateMs < 600) {
        EXPECT_TRUE(got.isEmpty());
        EXPECT_EQ(result.exitCode, 5);
        EXPECT_TRUE(err.contains(QStringLiteral("第 1-6 条"))) << err.toStdString();
    }
    // With all six written no record is missing, so code 5 does not apply, but the run still has
    // to fail because the replies were late.
    if (got.size() == all.size()) {
        EXPECT_EQ(result.exitCode, 4) << "all came, but late";
    }
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateRecorderDownload, LateCases(), LateCaseName);

}  // namespace
