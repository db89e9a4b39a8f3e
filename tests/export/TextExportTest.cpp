/*
 * Runs the text export into a temporary folder and compares the bytes of the file it leaves. The
 * records come from RecordBytes pieces joined into one text, in one test next to pieces broken on
 * purpose, so that the expected lines and numbers can be written out by hand. Other tests give an
 * empty text, a bad limit or a path that cannot be written, and check how the outcome ends and
 * that what stood there stays.
 */
#include "ExportRuns.h"
#include "RecordTexts.h"
#include "TempProgramFolder.h"
#include "TextExport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString ThreeRecords() {
    RecordBytes first;
    first.values[0] = 0x00FA;  // 02.50
    RecordBytes second;
    second.date = {0x26, 0x12, 0x05, 0x09, 0x31};
    second.values[1] = 0xFF38;  // -02.00
    RecordBytes third;
    third.date = {0x26, 0x12, 0x05, 0x09, 0x32};
    third.values[19] = 0x3039;  // 123.45
    return first.piece() + second.piece() + third.piece();
}

// Each value ends in a blank, so the next value or the @ can follow directly.
QByteArray Zeros(int count) {
    QByteArray zeros;
    for (int n = 0; n < count; ++n)
        zeros += "00.00 ";
    return zeros;
}

TEST(TextExport, WritesOneQuotedLineARecordWithItsNumber) {
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("three.txt"));
    const ExportOutcome outcome =
        RunTextExport(ThreeRecords(), kRecorder20, QStringLiteral("0"), path);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    const QByteArray expected = "\"2026-12-05 09:30  02.50 " + Zeros(19) + "@1\"\r\n" +
                                "\"2026-12-05 09:31  00.00 -02.00 " + Zeros(18) + "@2\"\r\n" +
                                "\"2026-12-05 09:32  " + Zeros(19) + "123.45 @3\"\r\n";
    EXPECT_EQ(folder.read(QStringLiteral("three.txt")), expected);
    // 141 characters and the digits of the number, with every value of two integer digits.
    EXPECT_EQ(expected.indexOf("\r\n"), 142);
}

TEST(TextExport, TheRecordLimitAndRejectedPiecesDropLinesButNotNumbers) {
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("r.txt"));
    ASSERT_TRUE(RunTextExport(ThreeRecords(), kRecorder20, QStringLiteral("2"), path).written());
    EXPECT_EQ(folder.read(QStringLiteral("r.txt")).count("\r\n"), 2);

    RecordBytes bytes;
    // Pieces 2 and 3 fail on 0D0A and 0G, so the good ones around them carry numbers 1 and 4.
    const QString text = bytes.piece() + QStringLiteral(" 5B 26 12 05 09 30 0D0A 00 00 00") +
                         QStringLiteral(" 5B 26 12 05 09 30 00 0G 00 00") + bytes.piece();
    ASSERT_TRUE(RunTextExport(text, kRecorder20, QStringLiteral("0"), path).written());
    // Two lines give three parts, the last one empty after the final line feed; the carriage
    // return stays on each line. Three parts also show that this export replaced the earlier one
    // in the same file.
    const QList<QByteArray> lines = folder.read(QStringLiteral("r.txt")).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("@1\"\r"));
    EXPECT_TRUE(lines[1].endsWith("@4\"\r"));
}

TEST(TextExport, AcceptsOnlyNamesEndingInLowerCaseTxt) {
    EXPECT_TRUE(IsTextExportName(QStringLiteral("/data/report.txt")));
    // Each name misses in its own way: no ending, capitals, a further ending, or no dot.
    for (const char* name : {"/data/report", "/data/Report.TXT", "/data/report.txt.bak",
                             "/data/report.Txt", "/data/reporttxt"}) {
        EXPECT_FALSE(IsTextExportName(QString::fromLatin1(name))) << name;
    }
}

TEST(TextExport, RefusalsLeaveAnExistingFileAsItWas) {
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("old.txt"));
    folder.write(QStringLiteral("old.txt"), "earlier export\r\n");

    const ExportOutcome empty = RunTextExport(QString(), kRecorder20, QStringLiteral("0"), path);
    EXPECT_EQ(empty.end, ExportOutcome::End::EmptyText);
    EXPECT_EQ(empty.message, QStringLiteral("数据源为空，请先读取记录仪数据!"));
    EXPECT_EQ(empty.parse.ExportRecordCount, -1);

    // A Chinese numeral is not taken as a number of records, and the message names the field.
    const ExportOutcome badLimit =
        RunTextExport(ThreeRecords(), kRecorder20, QStringLiteral("三"), path);
    EXPECT_EQ(badLimit.end, ExportOutcome::End::BadLimit);
    EXPECT_TRUE(badLimit.message.contains(QStringLiteral("“条数”")));

    EXPECT_EQ(folder.read(QStringLiteral("old.txt")), QByteArray("earlier export\r\n"));
}

TEST(TextExport, AFailedWriteIsReportedWithThePathAndLeavesTheOldFile) {
    TempProgramFolder folder;
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/r.txt"));
    const ExportOutcome outcome =
        RunTextExport(ThreeRecords(), kRecorder20, QStringLiteral("0"), missing);
    EXPECT_EQ(outcome.end, ExportOutcome::End::Failed);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("r.txt"))) << outcome.message.toStdString();

    // A name taken by a folder cannot be replaced: reported, the folder left as it was.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("taken.txt/inside"))));
    const ExportOutcome taken = RunTextExport(ThreeRecords(), kRecorder20, QStringLiteral("0"),
                                              folder.filePath(QStringLiteral("taken.txt")));
    EXPECT_EQ(taken.end, ExportOutcome::End::Failed);
    EXPECT_TRUE(taken.message.contains(QStringLiteral("taken.txt")));
    // The folder is not empty, so its content shows whether the failed export removed anything.
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("taken.txt/inside"))).exists());
}

}  // namespace
