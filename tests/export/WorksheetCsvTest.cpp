/*
 * Pins how a number becomes text under its cell format and how a whole worksheet becomes CSV
 * bytes. The parameterized cases test FormattedNumber alone, one test fills a sheet by hand, and
 * the last takes record text through ParseRecordText and RecordWorkbook into WorksheetCsv.
 */
#include "RecordTexts.h"
#include "Workbook.h"
#include "WorkbookExport.h"
#include "WorksheetCsv.h"

#include <gtest/gtest.h>

namespace {

struct Shown {
    double value;
    const char* format;
    QByteArray text;
};

class FormattedNumberShows : public ::testing::TestWithParam<Shown> {};

TEST_P(FormattedNumberShows, TheNumberAsItsFormatShowsIt) {
    EXPECT_EQ(FormattedNumber(GetParam().value, QString::fromLatin1(GetParam().format)),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormattedNumberShows,
    ::testing::Values(Shown{2.5, "00.00", "02.50"}, Shown{-2.0, "00.00", "-02.00"},
                      Shown{123.45, "00.00", "123.45"}, Shown{-529.92, "00.00", "-529.92"},
                      Shown{0, "00.00", "00.00"}, Shown{-0.01, "00.00", "-00.01"},
                      // Too small to show: no minus before nothing but zeros.
                      Shown{-0.001, "00.00", "00.00"}, Shown{0.125, "0.00", "0.13"},
                      Shown{1e20, "00.00", "100000000000000000000.00"}, Shown{7, "000", "007"},
                      Shown{0.1, "General", "0.1"}, Shown{-1.5e-7, "", "-1.5e-07"}));

TEST(WorksheetCsv, EveryRowFromTheFirstWithTheWidestRowsFieldsAndTextsQuoted) {
    Worksheet sheet;
    sheet.setText(1, 1, QStringLiteral("传感器序列号"));
    sheet.setText(1, 3, QStringLiteral("a \"b\", c\r\nd"));
    sheet.setNumber(3, 2, 2.5, QStringLiteral("00.00"));
    sheet.setNumber(3, 4, -2, QStringLiteral("00.00"));
    sheet.setText(3, 1, QStringLiteral("2026-12-05 09:30 "));
    // The widest row reaches column 4, so each row gets three commas: row 1 ends in an empty
    // fourth field and the untouched row 2 is commas alone. Texts are quoted with inner quotes
    // doubled, numbers stay bare.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                QStringLiteral("\"传感器序列号\",,").toUtf8() +
                                "\"a \"\"b\"\", c\r\nd\",\r\n"
                                ",,,\r\n"
                                "\"2026-12-05 09:30 \",02.50,,-02.00\r\n";
    EXPECT_EQ(WorksheetCsv(sheet), expected);
    // An empty sheet still gives the byte order mark, but no line end.
    EXPECT_EQ(WorksheetCsv(Worksheet()), QByteArray("\xEF\xBB\xBF"));
}

TEST(WorksheetCsv, TheExportsSheetGivesItsHeadersAndARowARecord) {
    RecordBytes first;
    // Registers hold signed hundredths: 0x00FA is 250, so 2.50, and 0xFF38 is 65336 - 65536 =
    // -200, so -2.00.
    first.values[0] = 0x00FA;  // 02.50
    first.values[1] = 0xFF38;  // -02.00
    RecordBytes second;
    second.values[19] = 0x3039;  // 123.45
    // The middle piece has a time but only three zero bytes after it, so it is rejected and still
    // takes a row.
    const QString text =
        first.piece() + QStringLiteral(" 5B 26 12 05 09 30 0D0A 00 00 00") + second.piece();
    // Splitting at the line feed leaves the carriage return on each line and an empty sixth entry
    // after the last one.
    const QList<QByteArray> lines =
        WorksheetCsv(RecordWorkbook(ParseRecordText(text, 0, kRecorder20)).sheet()).split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QByteArray("\xEF\xBB\xBF") + QStringLiteral("\"传感器序列号\"").toUtf8() +
                            QByteArray(",").repeated(20) + '\r');
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"日期\",\"1#传感器\",").toUtf8()));
    EXPECT_EQ(lines[2],
              "\"2026-12-05 09:30 \",02.50,-02.00" + QByteArray(",00.00").repeated(18) + '\r');
    EXPECT_EQ(lines[3], QByteArray(",").repeated(20) + '\r') << "the rejected piece's row";
    EXPECT_EQ(lines[4], "\"2026-12-05 09:30 \"" + QByteArray(",00.00").repeated(19) + ",123.45\r");
    EXPECT_EQ(lines[5], "");
}

}  // namespace
