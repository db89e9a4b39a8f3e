/*
 * Exports record text to .xls workbooks in temporary folders and reads the saved files back
 * through XlsCells, so that the checks look at the file itself. Several tests go through
 * ExportAndRead, which passes a text and a limit to RunWorkbookExport and hands back the cells;
 * ExpectHeaders and ExpectValue then look them up by row and column, both counted from 1. Later
 * tests fill a Workbook or Worksheet directly to reach sizes and texts that are hard to get from
 * records. The exports are given a fixed time, so the file names are known beforehand.
 */
#include "ExportRuns.h"
#include "RecordTexts.h"
#include "TempProgramFolder.h"
#include "Workbook.h"
#include "WorkbookExport.h"
#include "XlsCells.h"

#include <QDir>
#include <QFile>

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The seconds play no part in the name: this moment gives 3-5-9-7.
const QDateTime kMarch5 = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 41));

QString KnownRecords() {
    RecordBytes first;
    // The values sit around the sign rule: 0x30FF is 12543 and stays positive, while 0x3100 is
    // 12544 and turns into 12544 - 65536 = -52992, or -529.92. The other 14 values are zero.
    first.values = {0x00FA, 0x3039, 0x30FF, 0x3100, 0xFF38, 0xFFFF};
    RecordBytes second;
    second.date = {0x26, 0x12, 0x05, 0x10, 0x00};
    // Value p is 101 times p hundredths, different in every column, so a shifted column shows; the
    // last is 1919, or 19.19.
    for (int p = 0; p < 20; ++p)
        second.values[size_t(p)] = std::uint16_t(100 * p + p);
    return first.piece() + second.piece();
}

// The header rows every workbook starts with.
void ExpectHeaders(const XlsCells& book) {
    EXPECT_EQ(book.cells.at({1, 1}).value.toString(), QStringLiteral("传感器序列号"));
    EXPECT_EQ(book.cells.at({2, 1}).value.toString(), QStringLiteral("日期"));
    // Sensor c stands in column c + 1, since column 1 belongs to the dates.
    for (int c = 1; c <= 20; ++c) {
        EXPECT_EQ(book.cells.count({1, c + 1}), 0u) << "B1 onward stay empty";
        const ReadCell& header = book.cells.at({2, c + 1});
        EXPECT_EQ(header.kind, QStringLiteral("text"));
        EXPECT_EQ(header.value.toString(), QStringLiteral("%1#传感器").arg(c));
    }
}

// The number must be exactly the double that hundredths / 100.0 gives; 12345 asks for 123.45. The
// ASSERT leaves only this function, so the calling test goes on with its next check.
void ExpectValue(const XlsCells& book, int row, int column, qint64 hundredths) {
    const auto cell = book.cells.find({row, column});
    ASSERT_NE(cell, book.cells.end()) << "row " << row << " column " << column;
    EXPECT_EQ(cell->second.kind, QStringLiteral("number"));
    EXPECT_EQ(cell->second.value.toDouble(), double(hundredths) / 100.0);
    EXPECT_EQ(cell->second.format, QStringLiteral("00.00"));
}

// Checks with EXPECT because gtest's ASSERT needs a function that returns nothing. With the clock
// fixed, calls on one folder all ask for the same file name, and path tells which name was given.
XlsCells ExportAndRead(const QString& text, const QString& limit, TempProgramFolder& folder,
                       QString* path = nullptr) {
    const ExportOutcome outcome =
        RunWorkbookExport(text, kRecorder20, limit, folder.path(), kMarch5);
    EXPECT_TRUE(outcome.written()) << outcome.message.toStdString();
    if (path) *path = outcome.path;
    XlsCells book = XlsCells::Read(outcome.path);
    EXPECT_TRUE(book.ok) << book.why.toStdString();
    return book;
}

TEST(WorkbookFile, AnIndependentReaderSeesEveryCell) {
    TempProgramFolder folder;
    QString path;
    const XlsCells book = ExportAndRead(KnownRecords(), QStringLiteral("0"), folder, &path);
    EXPECT_EQ(QDir::cleanPath(path), QDir::cleanPath(folder.filePath("data/3-5-9-7.xls")));
    EXPECT_EQ(book.sheets, 1);
    EXPECT_EQ(book.biff, 80);
    ExpectHeaders(book);
    EXPECT_EQ(book.cells.at({3, 1}).kind, QStringLiteral("text"));
    EXPECT_EQ(book.cells.at({3, 1}).value.toString(), QStringLiteral("2026-12-05 09:30 "));
    EXPECT_EQ(book.cells.at({4, 1}).value.toString(), QStringLiteral("2026-12-05 10:00 "));
    const qint64 first[] = {250, 12345, 12543, 12544 - 65536, -200, -1};
    for (int j = 0; j < 20; ++j) {
        ExpectValue(book, 3, j + 2, j < 6 ? first[j] : 0);
        ExpectValue(book, 4, j + 2, 100 * j + j);
    }
    // A1, then the date header with 20 sensors, then two rows of a date and 20 values: 64 cells,
    // so no stray one passes.
    EXPECT_EQ(book.cells.size(), 1u + 21u + 2u * 21u);
}

TEST(WorkbookFile, ATextWithoutMarkersGivesTheHeaderRowsOnly) {
    TempProgramFolder folder;
    const XlsCells book =
        ExportAndRead(QStringLiteral(" 26 12 05 09 30"), QStringLiteral("0"), folder);
    ExpectHeaders(book);
    EXPECT_EQ(book.cells.size(), 22u);
}

TEST(WorkbookFile, ARejectedPieceLeavesItsRowEmptyAndLaterRowsKeepTheirPlace) {
    TempProgramFolder folder;
    RecordBytes record;
    record.values[0] = 0x0102;
    // Four pieces for rows 3 to 6: whole, cut after one value byte, broken by 0G after the value
    // 00FA, and whole again.
    const QString text = record.piece() + QStringLiteral(" 5B 26 12 05 09 30 00") +
                         QStringLiteral(" 5B 26 12 05 09 31 00 FA 0G 00") + record.piece();
    const XlsCells book = ExportAndRead(text, QStringLiteral("0"), folder);
    ExpectValue(book, 3, 2, 258);
    for (int column = 1; column <= 21; ++column)
        EXPECT_EQ(book.cells.count({4, column}), 0u);
    // The abandoned record keeps its date and the values decoded before the bad field.
    EXPECT_EQ(book.cells.at({5, 1}).value.toString(), QStringLiteral("2026-12-05 09:31 "));
    ExpectValue(book, 5, 2, 250);
    EXPECT_EQ(book.cells.count({5, 3}), 0u);
    ExpectValue(book, 6, 2, 258);
}

TEST(WorkbookFile, ASecondExportInTheSameMinuteGetsANameOfItsOwn) {
    TempProgramFolder folder;
    QString firstPath, secondPath;
    ExportAndRead(KnownRecords(), QStringLiteral("0"), folder, &firstPath);
    // Kept for the comparison after the second export, which must not touch this file.
    const QByteArray firstFile = folder.read(QStringLiteral("data/3-5-9-7.xls"));
    RecordBytes other;
    other.values[0] = 0x0001;
    const XlsCells second = ExportAndRead(other.piece(), QStringLiteral("0"), folder, &secondPath);
    EXPECT_TRUE(secondPath.endsWith(QStringLiteral("/data/3-5-9-7-2.xls")));
    ExpectHeaders(second);
    ExpectValue(second, 3, 2, 1);
    EXPECT_EQ(second.cells.count({4, 1}), 0u) << "no row of the first export";
    EXPECT_EQ(folder.read(QStringLiteral("data/3-5-9-7.xls")), firstFile);
    ExportAndRead(other.piece(), QStringLiteral("0"), folder, &secondPath);
    EXPECT_TRUE(secondPath.endsWith(QStringLiteral("/data/3-5-9-7-3.xls")));
}

TEST(WorkbookFile, NamesComeFromTheClockWithoutLeadingZeros) {
    EXPECT_EQ(WorkbookBaseName(QDateTime(QDate(2027, 1, 1), QTime(0, 0))),
              QStringLiteral("1-1-0-0"));
    EXPECT_EQ(WorkbookBaseName(kMarch5), QStringLiteral("3-5-9-7"));
    EXPECT_EQ(WorkbookBaseName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("12-31-23-59"));
}

TEST(WorkbookFile, RefusalsCreateNothing) {
    TempProgramFolder folder;
    const ExportOutcome empty =
        RunWorkbookExport(QString(), kRecorder20, "0", folder.path(), kMarch5);
    EXPECT_EQ(empty.end, ExportOutcome::End::EmptyText);
    const ExportOutcome badLimit =
        RunWorkbookExport(KnownRecords(), kRecorder20, "x", folder.path(), kMarch5);
    EXPECT_EQ(badLimit.end, ExportOutcome::End::BadLimit);
    EXPECT_FALSE(folder.exists(QStringLiteral("data")));

    // From here on exports with this folder are blocked, so the other refusals are tried first.
    folder.write(QStringLiteral("excel.bz"), "");
    const ExportOutcome blocked =
        RunWorkbookExport(KnownRecords(), kRecorder20, "0", folder.path(), kMarch5);
    EXPECT_EQ(blocked.end, ExportOutcome::End::Blocked);
    EXPECT_EQ(blocked.message, QStringLiteral("EXCEL已打开"));
    EXPECT_FALSE(folder.exists(QStringLiteral("data")));
}

// Installed, the workbooks go to the user's documents while the marker stays a setting.
TEST(WorkbookFile, AnExportFolderOfItsOwnTakesTheWorkbooksButNotTheMarker) {
    TempProgramFolder settings;
    TempProgramFolder documents;
    // The test does not make this folder; the export has to create it along with data.
    const QString exports = documents.filePath(QStringLiteral("recorder-companion"));
    const ExportOutcome written =
        RunWorkbookExport(KnownRecords(), kRecorder20, "0", settings.path(), kMarch5, exports);
    ASSERT_TRUE(written.written()) << written.message.toStdString();
    EXPECT_EQ(written.path, exports + QStringLiteral("/data/3-5-9-7.xls"));
    EXPECT_FALSE(settings.exists(QStringLiteral("data")));

    // The marker is looked for in the settings folder even when the workbooks go elsewhere.
    settings.write(QStringLiteral("excel.bz"), "");
    EXPECT_EQ(
        RunWorkbookExport(KnownRecords(), kRecorder20, "0", settings.path(), kMarch5, exports).end,
        ExportOutcome::End::Blocked);
}

// A sheet holds 65536 rows: record 65534 takes the last one, record 65535 has none.
TEST(WorkbookFile, RecordsBeyondTheLastRowAreRefusedBeforeAnythingIsWritten) {
    TempProgramFolder folder;
    const QString small = QStringLiteral(" 5B 26 12 05 09 30 00 01 00 02");
    // Two header rows leave 65536 - 2 = 65534 rows for records.
    const ExportOutcome fits =
        RunWorkbookExport(small.repeated(65534), kRecorder20, "0", folder.path(), kMarch5);
    EXPECT_TRUE(fits.written()) << fits.message.toStdString();
    const ExportOutcome beyond =
        RunWorkbookExport(small.repeated(65535), kRecorder20, "0", folder.path(), kMarch5);
    EXPECT_EQ(beyond.end, ExportOutcome::End::TooManyRows);
    EXPECT_TRUE(beyond.message.contains(QStringLiteral("65534"))) << beyond.message.toStdString();
    // Only the export that fitted left a file; a second one would have been added under the name
    // 3-5-9-7-2.xls.
    EXPECT_EQ(QDir(folder.filePath("data")).entryList(QDir::Files).size(), 1);
    // The record limit brings the same text within the sheet.
    EXPECT_TRUE(RunWorkbookExport(small.repeated(65535), kRecorder20, "100", folder.path(), kMarch5)
                    .written());
}

TEST(WorkbookFile, ADataFolderThatCannotBeMadeIsReportedWithItsPath) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("data"), "a file where the folder should be");
    const ExportOutcome outcome =
        RunWorkbookExport(KnownRecords(), kRecorder20, "0", folder.path(), kMarch5);
    EXPECT_EQ(outcome.end, ExportOutcome::End::Failed);
    EXPECT_TRUE(outcome.message.contains(QDir::toNativeSeparators(folder.filePath("data"))))
        << outcome.message.toStdString();
}

// Many records fill the shared strings beyond one record (CONTINUE), and a hand-typed date
// field of thousands of characters is split across two of them.
TEST(WorkbookFile, LongTablesAndLongTextsReadBackWhole) {
    TempProgramFolder folder;
    RecordBytes record;
    QString text;
    // The minute byte takes the low part of n and the hour byte the high part, so no two dates are
    // alike and each adds a shared string of its own. n 2999 is 11 * 256 + 183, which shows as
    // 0B:B7.
    for (int n = 0; n < 3000; ++n) {
        record.date[4] = std::uint8_t(n % 256);
        record.date[3] = std::uint8_t(n / 256);
        record.values[0] = std::uint16_t(n);
        text += record.piece();
    }
    // 9000 characters of two bytes make 18000 bytes, more than the 8224 one record can hold.
    const QString longField = QStringLiteral("日").repeated(9000);
    // The long text stands in the year field; the one-digit fields after it come out padded, as
    // 01-02 03:04.
    text += QStringLiteral(" 5B ") + longField + QStringLiteral(" 1 2 3 4 00 01 00 02");
    const XlsCells book = ExportAndRead(text, QStringLiteral("0"), folder);
    for (int n : {0, 1, 1500, 2999})
        ExpectValue(book, n + 3, 2, n);
    EXPECT_EQ(book.cells.at({2999 + 3, 1}).value.toString(),
              QStringLiteral("2026-12-05 %1:%2 ")
                  .arg(QString::number(2999 / 256, 16).toUpper().rightJustified(2, '0'))
                  .arg(QString::number(2999 % 256, 16).toUpper().rightJustified(2, '0')));
    EXPECT_EQ(book.cells.at({3003, 1}).value.toString(),
              QStringLiteral("20") + longField + QStringLiteral("-01-02 03:04 "));
}

// A workbook beyond 7 MB needs more FAT sectors than the header lists; sevenths are no RK
// values, so every cell takes a NUMBER record.
TEST(WorkbookFile, AFullSheetReadsBackFromItsLastCell) {
    TempProgramFolder folder;
    Workbook book;
    for (int row = 1; row <= Worksheet::kMaxRows; ++row) {
        for (int column = 1; column <= 8; ++column) {
            book.sheet().setNumber(row, column, row + column / 7.0, QStringLiteral("0.0"));
        }
    }
    EXPECT_FALSE(book.sheet().setNumber(Worksheet::kMaxRows + 1, 1, 0, QStringLiteral("0.0")));
    const QString path = folder.filePath(QStringLiteral("full.xls"));
    ASSERT_FALSE(book.saveAs(path).has_value());
    // The header has room for 109 FAT sectors, each with 128 entries for sectors of 512 bytes:
    // 7143424 bytes in all.
    EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512);
    const XlsCells read = XlsCells::Read(path);
    ASSERT_TRUE(read.ok) << read.why.toStdString();
    EXPECT_EQ(read.cells.size(), size_t(Worksheet::kMaxRows) * 8);
    EXPECT_EQ(read.cells.at({Worksheet::kMaxRows, 8}).value.toDouble(), 65536 + 8 / 7.0);
}

// U+1F600 as its UTF-16 pair.
const QString kPair = QString::fromUcs4(U"\U0001F600");

// The character is one UTF-16 unit and does not fit in one byte, so count is also the number of
// two-byte characters stored.
QString Han(int count) {
    return QStringLiteral("日").repeated(count);
}

// Each call replaces texts.xls, so a loop can go on using one folder. The message reads failed
// only when the check fails, that is, when it holds a text.
XlsCells SaveAndRead(const Workbook& book, TempProgramFolder& folder) {
    const QString path = folder.filePath(QStringLiteral("texts.xls"));
    const std::optional<QString> failed = book.saveAs(path);
    EXPECT_FALSE(failed.has_value()) << failed->toStdString();
    return XlsCells::Read(path);
}

// The shared strings take 8224 bytes a record: after the 8-byte count and a 3-byte header,
// 4106 two-byte characters; a CONTINUE record takes 4111 after its flag byte. A1 moves its
// pair across the first and the second boundary, and with it A2's header towards the end of
// the record, where only its first half would fit.
TEST(WorkbookFile, SurrogatePairsAroundARecordBoundaryReadBackWhole) {
    TempProgramFolder folder;
    std::vector<int> before;
    // At 4105 the pair's first half would be character 4106, the last that fits. At 4099, A1 has
    // 4104 characters and ends at byte 8 + 3 + 8208 = 8219, leaving five bytes: A2's header and
    // half its pair.
    for (int d = 4098; d <= 4110; ++d)
        before.push_back(d);
    // The same around 4106 + 4111 = 8217, where 8216 puts the pair on the second boundary.
    for (int d = 4106 + 4111 - 4; d <= 4106 + 4111 + 2; ++d)
        before.push_back(d);
    for (int d : before) {
        SCOPED_TRACE(d);
        Workbook book;
        const QString first = Han(d) + kPair + Han(3);
        const QString second = kPair + Han(1);
        book.sheet().setText(1, 1, first);
        book.sheet().setText(2, 1, second);
        // A third string shows that the reader still stands at the right byte after both pairs.
        book.sheet().setText(3, 1, QStringLiteral("after"));
        const XlsCells read = SaveAndRead(book, folder);
        ASSERT_TRUE(read.ok) << read.why.toStdString();
        EXPECT_EQ(read.cells.at({1, 1}).value.toString(), first);
        EXPECT_EQ(read.cells.at({2, 1}).value.toString(), second);
        EXPECT_EQ(read.cells.at({3, 1}).value.toString(), QStringLiteral("after"));
    }
}

TEST(WorkbookFile, TheCutAtTheLongestTextNeverLeavesHalfAPair) {
    TempProgramFolder folder;
    Workbook book;
    const int max = Worksheet::kMaxText;
    // This text has max + 1 units; a cut at max would keep half the pair, so the whole pair goes
    // and max - 1 characters stay.
    book.sheet().setText(1, 1, Han(max - 1) + kPair);             // the pair would straddle the cut
    book.sheet().setText(2, 1, Han(max - 2) + kPair + Han(5));    // the pair ends the cell
    // Each lone half must come back as U+FFFD, one unit for one, with the text around it kept.
    book.sheet().setText(3, 1, Han(2) + kPair.left(1) + Han(2));  // a half without its partner
    book.sheet().setText(4, 1, kPair.right(1) + Han(1));
    const XlsCells read = SaveAndRead(book, folder);
    ASSERT_TRUE(read.ok) << read.why.toStdString();
    EXPECT_EQ(read.cells.at({1, 1}).value.toString(), Han(max - 1));
    EXPECT_EQ(read.cells.at({2, 1}).value.toString(), Han(max - 2) + kPair);
    EXPECT_EQ(read.cells.at({3, 1}).value.toString(), Han(2) + QChar(0xFFFD) + Han(2));
    EXPECT_EQ(read.cells.at({4, 1}).value.toString(), QString(QChar(0xFFFD)) + Han(1));
}

TEST(WorkbookFile, ANumberThatIsNotFiniteIsRefusedAndLeavesTheCell) {
    Worksheet sheet;
    ASSERT_TRUE(sheet.setNumber(1, 1, 2.5, QStringLiteral("0.0")));
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(sheet.setNumber(1, 1, bad, QStringLiteral("0.0")));
        // Column 2 has no cell yet, so the count of 1 below shows that a refusal creates none.
        EXPECT_FALSE(sheet.setNumber(1, 2, bad, QStringLiteral("0.0")));
    }
    EXPECT_EQ(sheet.cellCount(), 1u);
    ASSERT_TRUE(sheet.cell(1, 1).has_value());
    EXPECT_EQ(sheet.cell(1, 1)->number, 2.5);
}

TEST(WorkbookFile, LibreOfficeConvertsItToTheSameTexts) {
    if (!XlsCells::LibreOfficeInstalled()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TempProgramFolder folder;
    const ExportOutcome outcome =
        RunWorkbookExport(KnownRecords(), kRecorder20, "0", folder.path(), kMarch5);
    ASSERT_TRUE(outcome.written());
    QString why;
    const QStringList lines = XlsCells::ToCsv(outcome.path, &why).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4) << why.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("传感器序列号,"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("日期,1#传感器,2#传感器,")));
    // The cell format turns the numbers into these texts: six given values and 14 zeros make the
    // 20. The call to trimmed takes off a carriage return if the line has one.
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("2026-12-05 09:30 ,02.50,123.45,125.43,-529.92,"
                                                 "-02.00,-00.01") +
                                      QStringLiteral(",00.00").repeated(14));
}

}  // namespace
