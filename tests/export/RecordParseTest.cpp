/*
 * Follows the record text from a pair of hex fields up to the exported files. The early tests take
 * the steps singly: decoding a value, writing a date, cutting the text at its markers, filtering
 * and parsing one piece. Later ones parse whole texts, typed and random ones included. The last
 * tests compare two ways to a RecordParse, from the kept records and from their text, through
 * ExpectSameParse and the bytes of both files. DownloadedRecords supplies their records from a
 * fixed seed, so a failure can be repeated.
 */
#include "RecordDecode.h"
#include "RecordParse.h"
#include "RecordText.h"
#include "RecordTextSource.h"
#include "RecordTexts.h"
#include "TextExport.h"
#include "WorkbookExport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct ValueCase {
    const char* name;
    const char* high;
    const char* low;
    qint64 hundredths;
    const char* text;
};

class ValueDecoding : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueDecoding, GivesTheValueAndItsText) {
    const ValueCase& c = GetParam();
    const std::optional<qint64> value =
        DecodeValue(QString::fromLatin1(c.high), QString::fromLatin1(c.low));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.hundredths);
    EXPECT_EQ(FormatHundredths(*value).toStdString(), c.text);
}

// The value is high * 256 + low: 30 39 is 48 * 256 + 57 = 12345. A high field above 30 takes off
// 65536, so 30 FF, 12543, is the largest value and 31 00, 12544 - 65536 = -52992, the smallest.
// The text has at least two digits before the point, with the sign in front of them.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ValueDecoding,
    ::testing::Values(ValueCase{"Small", "00", "FA", 250, "02.50"},
                      ValueCase{"Large", "30", "39", 12345, "123.45"},
                      ValueCase{"LargestPositive", "30", "FF", 12543, "125.43"},
                      ValueCase{"FirstNegative", "31", "00", 12544 - 65536, "-529.92"},
                      ValueCase{"MinusTwo", "FF", "38", -200, "-02.00"},
                      ValueCase{"NoSensorIsMinusOneHundredth", "FF", "FF", -1, "-00.01"},
                      ValueCase{"Zero", "00", "00", 0, "00.00"},
                      ValueCase{"LowerCaseDigits", "00", "fa", 250, "02.50"},
                      // 0D41 exceeds 255, loses its "0D" and reads as 41: above 30, negative.
                      ValueCase{"CarriageReturnInHighField", "0D41", "00", 0x4100 - 65536,
                                "-488.96"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueDecoding, FieldsThatAreNoHexNumberGiveNoValue) {
    // Each one is tried as the high and as the low field. A prefix, a sign or a blank disqualifies
    // a field, and nine digits are more than 32 bits can hold.
    for (const char* bad : {"", "G1", "1-", "0x1", " 1", "123456789"}) {
        EXPECT_FALSE(DecodeValue(QString::fromLatin1(bad), u"00")) << bad;
        EXPECT_FALSE(DecodeValue(QStringLiteral("00"), QString::fromLatin1(bad))) << bad;
    }
    // A high field that is only carriage returns is empty once they go.
    EXPECT_FALSE(DecodeValue(QStringLiteral("0D0D"), u"00"));
}

TEST(DateText, WritesNumbersWithTwoDigitsAndOtherFieldsAsTheyStand) {
    EXPECT_EQ(DateText({u"26", u"12", u"05", u"09", u"30"}), QStringLiteral("2026-12-05 09:30 "));
    // 007 shrinks to 07 and 123 keeps its three digits, as two is the least and not the most. 1A
    // is no decimal number, so it stays as it is. The blank at the end belongs to the date.
    EXPECT_EQ(DateText({u"26", u"1", u"5", u"9", u"0"}), QStringLiteral("2026-01-05 09:00 "));
    EXPECT_EQ(DateText({u"26", u"1A", u"xy", u"007", u"123"}),
              QStringLiteral("2026-1A-xy 07:123 "));
}

TEST(SplitRecordText, CountsThePiecesAfterTheFirstMarker) {
    // The first piece is what stands before the first marker, so the record count is the size less
    // one: -1 for an empty text, which has no pieces, and 0 for a text without a marker.
    EXPECT_EQ(SplitRecordText(QString(), kRecorder20.recordBytes()).size() - 1, -1);
    EXPECT_EQ(SplitRecordText(QStringLiteral(" 26 12 05"), kRecorder20.recordBytes()).size() - 1,
              0);
    // The marker is case-sensitive.
    EXPECT_EQ(SplitRecordText(QStringLiteral(" 5b 26 12"), kRecorder20.recordBytes()).size() - 1,
              0);
    RecordBytes record;
    const QStringList pieces = SplitRecordText(record.piece() + record.piece() + record.piece(),
                                               kRecorder20.recordBytes());
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], QStringLiteral(" "));
    EXPECT_TRUE(pieces[1].startsWith(QStringLiteral("26 12 05 09 30 00 00")));
}

// Every value byte of a record set to 5B in turn, high or low: the record stays whole and
// the one after it keeps its own date.
TEST(SplitRecordText, AValueByte5BNeverCutsARecord) {
    for (int position = 0; position < 40; ++position) {
        RecordBytes marked;
        // Even positions are high bytes, odd ones low: position 7 puts 00 5B into values[3].
        marked.values[size_t(position / 2)] = position % 2 == 0 ? 0x5B00 : 0x005B;
        RecordBytes next = marked;
        next.date = {0x27, 0x01, 0x02, 0x03, 0x04};
        const RecordParse parse =
            ParseRecordText(marked.piece() + marked.piece() + next.piece(), 0, kRecorder20);
        ASSERT_EQ(parse.ExportRecordCount, 3) << "byte " << position;
        for (const ParsedRecord& record : parse.records) {
            EXPECT_TRUE(record.isRecord && record.complete) << "byte " << position;
            EXPECT_EQ(record.hundredths.size(), 20u) << "byte " << position;
        }
        // As a high byte 5B is above 30: 23296 - 65536 = -42240. As a low byte it is simply 91.
        const qint64 expected = position % 2 == 0 ? 0x5B00 - 65536 : 0x5B;
        EXPECT_EQ(parse.records[1].hundredths[size_t(position / 2)], expected);
        EXPECT_EQ(parse.records[2].date, QStringLiteral("2027-01-02 03:04 "));
    }
}

TEST(SplitRecordText, WithoutARecordBoundaryFallsBackToTheNextMarker) {
    RecordBytes record;
    record.values[3] = 0x5B00;
    // A short piece (a reply cut short) is followed by the next marker wherever it stands.
    const QString shortPiece = QStringLiteral(" 5B 26 12 05 09 30 00 FA 00 01");
    QStringList pieces = SplitRecordText(shortPiece + record.piece(), kRecorder20.recordBytes());
    // The blank, the short piece and the whole record: the 5B in the record's own fourth value
    // makes no cut, as that record is whole.
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[1], QStringLiteral("26 12 05 09 30 00 FA 00 01 "));
    // A hand-deleted byte: the next "5B " cuts wherever it stands, as a plain split, until
    // a whole record is found again.
    QString edited = record.piece();
    // A byte takes three characters, a blank and two digits, so this drops the last byte of the
    // record.
    edited.remove(edited.size() - 3, 3);
    pieces = SplitRecordText(edited + record.piece(), kRecorder20.recordBytes());
    // The edited record is no longer whole, so its value byte 5B cuts it in two; the record after
    // it stays in one piece.
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[3], record.piece().sliced(4));
}

TEST(RecordFields, CleansBlanksOnceLeftToRight) {
    // One pass replaces two blanks by one, so three blanks shrink to two and leave an empty field
    // between 12 and 05. Repeating the pass would lose it. Blanks at the ends give no field.
    EXPECT_EQ(RecordFields(QStringLiteral("  26  12   05 ")), (QStringList{"26", "12", "", "05"}));
}

struct PieceCase {
    const char* name;
    const char* piece;
    bool isRecord;
};

class PieceFilter : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceFilter, TakesOnlyRecords) {
    EXPECT_EQ(ParseRecord(1, QString::fromLatin1(GetParam().piece), kRecorder20.points).isRecord,
              GetParam().isRecord);
}

// A record needs at least nine fields: five of the date and two value pairs. LineEnd has nine as
// well and is refused for its 0D0A, while 0D and 0A in two neighbouring fields are plain bytes.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceFilter,
    ::testing::Values(PieceCase{"NineFields", "26 12 05 09 30 00 FA 00 01", true},
                      PieceCase{"EightFields", "26 12 05 09 30 00 FA 00", false},
                      PieceCase{"LineEnd", "26 12 05 09 30 0D0A FA 00 01", false},
                      PieceCase{"LineEndInsideAField", "26 12 05 09 30 000D0A 00 01", false},
                      PieceCase{"SplitLineEndIsNoLineEnd", "26 12 05 09 30 0D 0A 00 01", true},
                      PieceCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseRecord, DecodesTheDateAndEveryCompletePair) {
    RecordBytes bytes;
    bytes.values[0] = 0x00FA;
    bytes.values[19] = 0xFF38;
    const ParsedRecord record = ParseRecord(
        1, SplitRecordText(bytes.piece(), kRecorder20.recordBytes())[1], kRecorder20.points);
    ASSERT_TRUE(record.complete);
    EXPECT_EQ(record.date, QStringLiteral("2026-12-05 09:30 "));
    QString expected = QStringLiteral("2026-12-05 09:30  02.50 ");
    for (int n = 0; n < 18; ++n)
        expected += QStringLiteral("00.00 ");
    expected += QStringLiteral("-02.00 ");
    EXPECT_EQ(record.line, expected);

    // An odd field at the end stays undecoded.
    const ParsedRecord odd =
        ParseRecord(2, QStringLiteral("26 12 05 09 30 00 FA 00 01 31"), kRecorder20.points);
    EXPECT_TRUE(odd.complete);
    // Ten fields: the pairs 00 FA and 00 01 give 250 and 1, and the single 31 is dropped without
    // making the record incomplete.
    EXPECT_EQ(odd.hundredths, (std::vector<qint64>{250, 1}));
}

TEST(ParseRecord, AFieldThatIsNoHexNumberAbandonsTheRestOfTheRecord) {
    const ParsedRecord record =
        ParseRecord(4, QStringLiteral("26 12 05 09 30 00 FA 0G 01 00 02"), kRecorder20.points);
    // The shape of the piece makes it a record, the decoding makes it complete. 0G stops the
    // decoding after the first pair, and the good pair 00 02 behind it is not read.
    EXPECT_TRUE(record.isRecord);
    EXPECT_FALSE(record.complete);
    EXPECT_EQ(record.hundredths, (std::vector<qint64>{250}));
    EXPECT_EQ(record.line, QStringLiteral("2026-12-05 09:30  02.50 "));
}

TEST(ParseRecordText, StopsAtTheRecordLimit) {
    RecordBytes record;
    const QString five = record.piece().repeated(5);
    // 0, a negative limit and one above the count all take the five records. The caption gives the
    // number found, not the number handled.
    struct {
        qint64 limit;
        size_t handled;
    } cases[] = {{0, 5}, {-3, 5}, {2, 2}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        const RecordParse parse = ParseRecordText(five, c.limit, kRecorder20);
        EXPECT_EQ(parse.records.size(), c.handled) << "limit " << c.limit;
        EXPECT_EQ(parse.totalCaption(), QStringLiteral("共5条"));
    }
}

TEST(RecordLimit, ReadsTheWholePartOfADecimalNumber) {
    EXPECT_EQ(RecordLimit::FromText(QStringLiteral("2")).limit, 2);
    EXPECT_EQ(RecordLimit::FromText(QStringLiteral(" 2.9 ")).limit, 2);
    EXPECT_EQ(RecordLimit::FromText(QStringLiteral("0")).limit, 0);
    // Whichever way the fraction is rounded, a result of 0 or less sets no limit.
    EXPECT_LE(*RecordLimit::FromText(QStringLiteral("-0.5")).limit, 0);
    for (const char* bad : {"", "abc", "2x", "0x10"}) {
        const RecordLimit limit = RecordLimit::FromText(QString::fromLatin1(bad));
        EXPECT_FALSE(limit.ok()) << bad;
        EXPECT_TRUE(limit.problem.contains(QStringLiteral("“条数”"))) << bad;
    }
}

TEST(ParseRecordText, TypedTextOfAnyShapeNeverCrashes) {
    const QString texts[] = {
        QStringLiteral("5B "),
        QStringLiteral("5B 5B 5B 5B "),
        QStringLiteral("5B \n26\r\n12 05 09 30 00 FA 00 01"),
        QStringLiteral("5B 数据 一 二 三 四 五 六 七 八"),
        QStringLiteral("5B ") + QString(100000, QLatin1Char('F')) +
            QStringLiteral(" 1 2 3 4 5 6 7"),
        QString(300000, QLatin1Char(' ')) + QStringLiteral("5B"),
    };
    for (const QString& text : texts) {
        const RecordParse parse = ParseRecordText(text, 0, kRecorder20);
        EXPECT_GE(parse.ExportRecordCount, 0);
    }
    const RecordParse typed = ParseRecordText(texts[3], 0, kRecorder20);
    // Nine fields make it a record by shape. The date takes the first five as they stand, and 五 is
    // then no hex number, so no value is decoded.
    ASSERT_EQ(typed.records.size(), 1u);
    EXPECT_TRUE(typed.records[0].isRecord);
    EXPECT_FALSE(typed.records[0].complete);
    EXPECT_EQ(typed.records[0].date, QStringLiteral("20数据-一-二 三:四 "));
}

// Text made of the pieces a hand edit leaves, in random order and length: the parse keeps
// to its data (the sanitizer build checks) and counts what it handles.
TEST(ParseRecordText, RandomTypedTextKeepsItsCount) {
    const QString parts[] = {QStringLiteral("5B "), QStringLiteral("5b "), QStringLiteral(" "),
                             QStringLiteral("  "),  QStringLiteral("0D"),  QStringLiteral("0A"),
                             QStringLiteral("FF"),  QStringLiteral("3"),   QStringLiteral("G"),
                             QStringLiteral("\n"),  QStringLiteral("日"),  QStringLiteral(" 00")};
    std::mt19937 random(20261205);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = int(random() % 400);
        for (int n = 0; n < length; ++n)
            text += parts[random() % std::size(parts)];
        const RecordParse parse = ParseRecordText(text, 0, kRecorder20);
        // A round may draw length 0, and an empty text counts -1.
        EXPECT_EQ(
            parse.ExportRecordCount,
            text.isEmpty() ? -1 : int(SplitRecordText(text, kRecorder20.recordBytes()).size()) - 1);
        EXPECT_LE(int(parse.records.size()), std::max(0, parse.ExportRecordCount));
        for (const ParsedRecord& record : parse.records) {
            EXPECT_LE(record.hundredths.size(), 20u);
            EXPECT_TRUE(record.line.startsWith(record.date));
        }
    }
}

// Records as a download decodes them, with what their text puts to the parse: the marker
// byte 5B high, low and both in a value, the edges of the sign rule (30FF, 3100), a missing
// sensor (FFFF), hex digits in a date field (1A) and a date byte of 00.
std::vector<Record> DownloadedRecords(int count) {
    std::mt19937 random(20261205);
    const std::uint16_t pinned[] = {0x5B5B, 0x5B01, 0x015B, 0x30FF, 0x3100, 0xFFFF, 0x0000};
    std::vector<Record> records;
    for (int n = 1; n <= count; ++n) {
        Record record;
        record.number = 3 * n;  // the memory's numbers; the parse counts the pieces
        // The minute has n % 10 as its low digit and n % 6 as its high one, so it stays within 00
        // to 59: record 4 has 44.
        record.date = {0x26, std::uint8_t(n == 4 ? 0x1A : 0x12), 0x05, 0x09,
                       std::uint8_t(n % 10 | (n % 6) << 4)};
        if (n == 5) record.date[3] = 0x00;
        // Every third record starts with the seven pinned values; the other values are random.
        for (int p = 0; p < 20; ++p)
            record.values.push_back(p < 7 && n % 3 == 0 ? pinned[p] : std::uint16_t(random()));
        records.push_back(std::move(record));
    }
    return records;
}

// Leaves out fromRecords, which the callers check themselves. If the sizes differ, the assertion
// ends just this function and the calling test goes on.
void ExpectSameParse(const RecordParse& made, const RecordParse& parsed) {
    EXPECT_EQ(made.ExportRecordCount, parsed.ExportRecordCount);
    EXPECT_EQ(made.lastCounter, parsed.lastCounter);
    EXPECT_EQ(made.lastRejected, parsed.lastRejected);
    ASSERT_EQ(made.records.size(), parsed.records.size());
    for (size_t i = 0; i < made.records.size(); ++i) {
        const ParsedRecord& a = made.records[i];
        const ParsedRecord& b = parsed.records[i];
        EXPECT_EQ(a.number, b.number) << i;
        EXPECT_EQ(a.isRecord, b.isRecord) << i;
        EXPECT_EQ(a.complete, b.complete) << i;
        EXPECT_EQ(a.date, b.date) << i;
        EXPECT_EQ(a.hundredths, b.hundredths) << i;
        EXPECT_EQ(a.line, b.line) << i;
    }
}

TEST(ParseRecords, GivesWhatTheParseOfTheirTextGivesAndTheSameFiles) {
    const std::vector<Record> records = DownloadedRecords(60);
    QString text;
    for (const Record& record : records)
        text += RecordPiece(record);
    // No limit, a limit inside the records, exactly their number and one beyond it.
    for (const qint64 limit : {qint64(0), qint64(7), qint64(60), qint64(100)}) {
        const RecordParse made = ParseRecords(records, limit, kRecorder20);
        const RecordParse parsed = ParseRecordText(text, limit, kRecorder20);
        EXPECT_TRUE(made.fromRecords);
        EXPECT_FALSE(parsed.fromRecords);
        ExpectSameParse(made, parsed);
        EXPECT_EQ(TextExportFile(made), TextExportFile(parsed)) << limit;
        EXPECT_EQ(RecordWorkbook(made).toXls(), RecordWorkbook(parsed).toXls()) << limit;
    }
    // Piece i, not the record's number in the memory, as the text export has always counted.
    EXPECT_EQ(ParseRecords(records, 0, kRecorder20).records[1].number, 2);
    EXPECT_EQ(ParseRecords(records, 0, kRecorder20).records[3].date,
              QStringLiteral("2026-1A-05 09:44 "));
}

TEST(ParseRecordSource, TakesTheRecordsOnlyWhileTheTextIsStillTheirs) {
    const std::vector<Record> records = DownloadedRecords(3);
    QString text;
    for (const Record& record : records)
        text += RecordPiece(record);
    EXPECT_TRUE(ParseRecordSource({text, &records}, 0, kRecorder20).fromRecords);
    // 5B 26 12 05 09 11 then point 1: its first digit typed over.
    QString edited = text;
    // Character 19 is the first digit of point 1: marker and date take six bytes of three
    // characters, 0 to 17, and a blank follows. Choosing between 6 and 7 makes sure that the digit
    // changes.
    edited[19] = edited[19] == QLatin1Char('7') ? QLatin1Char('6') : QLatin1Char('7');
    const RecordParse parse = ParseRecordSource({edited, &records}, 0, kRecorder20);
    EXPECT_FALSE(parse.fromRecords);
    ExpectSameParse(parse, ParseRecordText(edited, 0, kRecorder20));
    EXPECT_NE(parse.records[0].hundredths[0], records[0].hundredths(0));
    // Another record appended by hand, or none kept at all.
    EXPECT_FALSE(
        ParseRecordSource({text + RecordPiece(records[0]), &records}, 0, kRecorder20).fromRecords);
    EXPECT_FALSE(ParseRecordSource({text, nullptr}, 0, kRecorder20).fromRecords);
    // Records of another length than 20 points: the text alone tells where they are cut.
    std::vector<Record> shorter = records;
    // The text still matches these records; it is their ten values that do not fit the recorder's
    // 20 points.
    for (Record& record : shorter)
        record.values.resize(10);
    QString shorterText;
    for (const Record& record : shorter)
        shorterText += RecordPiece(record);
    EXPECT_FALSE(ParseRecordSource({shorterText, &shorter}, 0, kRecorder20).fromRecords);
}

}  // namespace
