/*
 * Checks that lines of a text export turn back into the records they came from, and that lines
 * which are no records are left out and explained. Read runs the reader on bytes in memory and
 * keeps two lists, the faults in words and the records in the reader's order. One test sends
 * parsed records out through TextExportFile and back and compares workbooks; the others feed
 * hand-written lines: damaged, shuffled, repeated or not text at all.
 */
#include "RecordTexts.h"
#include "TextExport.h"
#include "TextExportRead.h"
#include "WorkbookExport.h"

#include <gtest/gtest.h>

namespace {

// The reader's result as these tests look at it: each line left out in words, and the records
// with the values by the stored records' sign rule.
struct ReadBack {
    QStringList skipped;
    std::vector<Record> records;

    // Gives whole hundredths, so the tests compare integers without rounding: -02.00 is -200. The
    // length follows the record, so a short one gives fewer values.
    std::vector<qint64> hundredths(size_t i) const {
        std::vector<qint64> values;
        for (int p = 0; p < int(records[i].values.size()); ++p)
            values.push_back(records[i].hundredths(p));
        return values;
    }
    QByteArray workbook() const {
        RecordWorkbookWriter writer(kRecorder20.points);
        for (const Record& record : records)
            writer.add(record);
        return writer.book().toXls();
    }
};

ReadBack Read(const QByteArray& file) {
    const TextExportContent content = ReadTextExport(file, kFewestExportValues, kRecorder20);
    ReadBack read;
    for (const TextExportFault& fault : content.faults)
        read.skipped << Describe(fault);
    for (const TextExportLine& line : content.records)
        read.records.push_back(line.record);
    return read;
}

// Records as the download writes them, with what a text export must carry through: negative
// values (FF38 is -02.00, 3100 is -529.92), the largest positive (30FF, 125.43), hex digits
// in a date field (1A), a value byte 5B, a rejected piece (0D0A) whose number is skipped and
// a short piece of three values. Every piece ends whole, so each is a line of the export.
QString MixedRecords() {
    QString text;
    // The minute byte is i itself and shows in hex, so i 10 carries 0A and i 16 carries 10.
    for (int i = 0; i < 40; ++i) {
        RecordBytes record;
        record.date = {0x26, 0x12, 0x05, std::uint8_t(0x09 + i / 60), std::uint8_t(i % 60)};
        if (i == 7) record.date[1] = 0x1A;
        // The remainder keeps these values below 0x3200: i 39 and p 19 give 40592, which leaves
        // 2192, or 21.92. Values 3 to 5 are set after this loop because it would overwrite them.
        for (int p = 0; p < 20; ++p)
            record.values[size_t(p)] = std::uint16_t((i * 977 + p * 131) % 0x3200);
        record.values[3] = 0xFF38;
        record.values[4] = i % 2 ? 0x3100 : 0x30FF;
        record.values[5] = 0x5B5B;
        text += record.piece();
        // Stands after number 13 and so takes number 14; the next record is number 15 at index 13.
        if (i == 12) text += QStringLiteral(" 5B 26 12 05 09 30 0D0A 00 00 00");
        // Its values 00FA, 0102 and 0304 land at index 21, because the rejected piece took a
        // number but no place in the list.
        if (i == 20) text += QStringLiteral(" 5B 26 12 05 09 30 00 FA 01 02 03 04");
    }
    return text;
}

TEST(TextExportRead, ATextExportGivesTheWindowsWorkbookByteForByte) {
    const RecordParse window = ParseRecordText(MixedRecords(), 0, kRecorder20);
    ASSERT_EQ(window.records.size(), 41u);
    const ReadBack read = Read(TextExportFile(window));
    EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join('\n').toStdString();
    ASSERT_EQ(read.records.size(), window.records.size());
    EXPECT_EQ(read.records[13].number, 15) << "the rejected piece's number stays skipped";
    EXPECT_EQ(read.records[21].values.size(), 3u);
    EXPECT_EQ(read.records[7].dateText(), QStringLiteral("2026-1A-05 09:07"));
    EXPECT_EQ(read.workbook(), RecordWorkbook(window).toXls());
}

TEST(TextExportRead, TakesLineEndsBlanksAndAByteOrderMarkAsTheyCome) {
    const QByteArray line = "\"2026-12-05 09:30  02.50 -02.00 @1\"";
    const QByteArray spaced = "  \"2026-12-05   09:31 02.50  -02.00 @2\"\t";
    // Mixes both line ends, an empty line and one of blanks; none of these may count as a fault,
    // and the extra blanks in the second line must not change its date or values.
    const ReadBack read = Read("\xEF\xBB\xBF" + line + "\r\n\r\n" + spaced + "\n   \n");
    EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join('\n').toStdString();
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].dateText(), QStringLiteral("2026-12-05 09:31"));
    EXPECT_EQ(read.hundredths(1), (std::vector<qint64>{250, -200}));
}

struct Damaged {
    const char* what;
    QByteArray line;
    QString says;
};

class TextExportReadSkips : public ::testing::TestWithParam<Damaged> {};

// The damaged line stands third; the lines around it are read all the same.
TEST_P(TextExportReadSkips, TheDamagedLineByItsNumberAndKeepsTheOthers) {
    const QByteArray good = "\"2026-12-05 09:30  02.50 -02.00 00.00 @";
    // The good lines take 1, 2 and 9, so among the damaged lines only RepeatedNumber, with its 2,
    // meets a number already used.
    const QByteArray file =
        good + "1\"\r\n" + good + "2\"\r\n" + GetParam().line + "\r\n" + good + "9\"\r\n";
    const ReadBack read = Read(file);
    ASSERT_EQ(read.skipped.size(), 1) << read.skipped.join('\n').toStdString();
    EXPECT_TRUE(read.skipped[0].startsWith(QStringLiteral("第 3 行")))
        << read.skipped[0].toStdString();
    EXPECT_TRUE(read.skipped[0].contains(GetParam().says)) << read.skipped[0].toStdString();
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records.back().number, 9);
}

// OneValue and TwentyOneValues stand just outside the allowed counts: two values pass in the test
// above, and a full record has 20. The first field becomes part of the gtest name, so it must be
// unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextExportReadSkips,
    ::testing::Values(
        Damaged{"NoQuotes", "2026-12-05 09:30  02.50 -02.00 @3", QStringLiteral("不是记录行")},
        Damaged{"CutShort", "\"2026-12-05 09:30  02.50 -0", QStringLiteral("不是记录行")},
        Damaged{"NoNumber", "\"2026-12-05 09:30  02.50 -02.00 \"", QStringLiteral("不是记录行")},
        Damaged{"NumberNotWhole", "\"2026-12-05 09:30  02.50 -02.00 @3a\"",
                QStringLiteral("记录号“3a”")},
        Damaged{"NumberZero", "\"2026-12-05 09:30  02.50 -02.00 @0\"", QStringLiteral("记录号“0”")},
        Damaged{"OneValue", "\"2026-12-05 09:30  02.50 @3\"", QStringLiteral("不是完整的记录")},
        Damaged{"TwentyOneValues",
                "\"2026-12-05 09:30  " + QByteArray("01.00 ").repeated(21) + "@3\"",
                QStringLiteral("不是完整的记录")},
        Damaged{"NoCentury", "\"1926-12-05 09:30  02.50 -02.00 @3\"",
                QStringLiteral("日期“1926-12-05 09:30”")},
        Damaged{"NoTime", "\"2026-12-05 0930  02.50 -02.00 @3\"", QStringLiteral("日期")},
        Damaged{"OneDecimal", "\"2026-12-05 09:30  02.50 -02.0 @3\"",
                QStringLiteral("2# 数值“-02.0”")},
        Damaged{"HexValue", "\"2026-12-05 09:30  0A.50 -02.00 @3\"",
                QStringLiteral("1# 数值“0A.50”")},
        Damaged{"RepeatedNumber", "\"2026-12-05 09:31  02.50 -02.00 @2\"",
                QStringLiteral("记录号 2 在第 2 行已经出现过")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TextExportRead, LinesOutOfOrderComeOutByNumberAndARepeatIsStillFound) {
    const QByteArray file =
        "\"2026-12-05 09:32  03.00 03.00 @3\"\r\n"
        "\"2026-12-05 09:30  01.00 01.00 @1\"\r\n"
        "\"2026-12-05 09:31  02.00 02.00 @2\"\r\n"
        "\"2026-12-05 09:33  09.00 09.00 @3\"\r\n";
    const ReadBack read = Read(file);
    ASSERT_EQ(read.skipped.size(), 1);
    EXPECT_TRUE(read.skipped[0].contains(QStringLiteral("第 4 行的记录号 3 在第 1 行")));
    ASSERT_EQ(read.records.size(), 3u);
    // Index 2 must hold 300, not 900: of the two lines numbered 3, the earlier one is kept.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.records[size_t(i)].number, i + 1);
        EXPECT_EQ(read.hundredths(size_t(i)).front(), 100 * (i + 1));
    }
}

TEST(TextExportRead, AFileOfNoExportGivesNoRecordAndNamesAFewOfItsLines) {
    static const char kZip[] = "PK\x03\x04\x14\x00\x06\x00\n\xff\xfe\x00\"@\"\n";
    // The length is passed because the bytes contain zeros, where a plain C string would end; the
    // minus one drops the closing zero.
    const ReadBack read = Read(QByteArray(kZip, sizeof kZip - 1));
    EXPECT_TRUE(read.records.empty());
    // The two line feeds end two lines, and the empty rest after the last is no third fault.
    EXPECT_EQ(read.skipped.size(), 2);
}

}  // namespace
