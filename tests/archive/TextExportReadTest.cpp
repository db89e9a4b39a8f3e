#include "ArchiveFixtures.h"
#include "ImportNumbers.h"
#include "TextExportRead.h"

#include <gtest/gtest.h>

using namespace ArchiveFixtures;
using What = TextExportFault::What;

// The archive takes whole records: every point's value.
constexpr int kWhole = 20;

namespace {

TEST(TextExportRead, GivesBackTheRecordsTheExportWasMadeOf) {
    std::vector<Record> records = MadeRange(1, 300);
    // The values at the edges of the sign rule, and a value byte 5B inside a record.
    records[3].values[0] = 0x30FF;
    records[3].values[1] = 0x3100;
    records[3].values[2] = 0x0000;
    records[3].values[3] = 0x5B5B;
    // A date byte that is no BCD digit pair is written as its hex digits.
    records[4].date[1] = 0x1A;
    const TextExportContent content = ReadTextExport(TextExport(records), kWhole, kRecorder20);
    EXPECT_TRUE(content.faults.empty()) << Describe(content.faults.front()).toStdString();
    EXPECT_EQ(content.lines, 300);
    ASSERT_EQ(content.records.size(), 300u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(content.records[i].record, records[i]) << i;
        EXPECT_EQ(content.records[i].line, int(i + 1));
    }
}

TEST(TextExportRead, ReadsTheLineOfTheExportsOwnExample) {
    // 26 12 05 09 30, the first value pair 00 FA and all others 00 00, as record 1.
    QByteArray line = "\"2026-12-05 09:30  02.50 ";
    for (int p = 1; p < 20; ++p)
        line += "00.00 ";
    line += "@1\"\r\n";
    const TextExportContent content = ReadTextExport(line, kWhole, kRecorder20);
    ASSERT_EQ(content.records.size(), 1u);
    const Record& record = content.records[0].record;
    EXPECT_EQ(record.number, 1);
    EXPECT_EQ(record.date, (std::array<std::uint8_t, 5>{0x26, 0x12, 0x05, 0x09, 0x30}));
    EXPECT_EQ(record.values[0], 0x00FA);
    EXPECT_EQ(record.values[19], 0);
}

struct DamageCase {
    const char* name;
    // The good line of record 2 is changed by this.
    std::function<QByteArray(QByteArray)> damage;
    What what;
    int point;
};

class TextExportDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(TextExportDamageTest, NamesTheDamagedLineAndTakesTheRest) {
    QList<QByteArray> lines = TextExport(MadeRange(1, 3)).split('\n');
    lines[1] = GetParam().damage(lines[1]);
    const TextExportContent content = ReadTextExport(lines.join('\n'), kWhole, kRecorder20);
    ASSERT_EQ(content.faults.size(), 1u);
    EXPECT_EQ(content.faults[0].line, 2);
    EXPECT_EQ(content.faults[0].what, GetParam().what);
    EXPECT_EQ(content.faults[0].point, GetParam().point);
    EXPECT_TRUE(Describe(content.faults[0]).contains(QStringLiteral("第 2 行")));
    ASSERT_EQ(content.records.size(), 2u);
    EXPECT_EQ(content.records[0].record, Made(1));
    EXPECT_EQ(content.records[1].record, Made(3));
}

QByteArray Value(QByteArray line, int point, const QByteArray& text) {
    // The fields after the opening quote: date, time, then one value a point.
    QList<QByteArray> fields = line.split(' ');
    int seen = 0;
    for (QByteArray& field : fields) {
        if (field.isEmpty()) continue;
        if (seen++ == point + 1) {
            field = text;
            break;
        }
    }
    return fields.join(' ');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextExportDamageTest,
    testing::Values(
        DamageCase{"NoQuotes", [](QByteArray l) { return l.replace('"', ' '); },
                   What::NotARecordLine, 0},
        DamageCase{"NoNumber", [](QByteArray l) { return l.replace("@2", "@x"); }, What::BadNumber,
                   0},
        DamageCase{"RecordNumberZero", [](QByteArray l) { return l.replace("@2", "@0"); },
                   What::BadNumber, 0},
        DamageCase{"CutShort", [](QByteArray l) { return l.left(70) + "@2\""; },
                   What::WrongFieldCount, 0},
        DamageCase{"NotADate", [](QByteArray l) { return l.replace("2026-03-01", "2026-3-01 "); },
                   What::BadDate, 0},
        DamageCase{"HourOfLetters", [](QByteArray l) { return l.replace(" 08:", " G8:"); },
                   What::BadDate, 0},
        DamageCase{"ValueNotANumber", [](QByteArray l) { return Value(l, 5, "1O.25"); },
                   What::BadValue, 5},
        DamageCase{"ValueWithoutDecimals", [](QByteArray l) { return Value(l, 3, "12"); },
                   What::BadValue, 3},
        // 125.43 is the largest a record holds, -529.92 the lowest.
        DamageCase{"ValueAboveARecords", [](QByteArray l) { return Value(l, 2, "125.44"); },
                   What::ValueOutOfRange, 2},
        DamageCase{"ValueBelowARecords", [](QByteArray l) { return Value(l, 20, "-529.93"); },
                   What::ValueOutOfRange, 20}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(TextExportRead, TakesARepeatedLineOnceAndNamesARecordNumberWithOtherValues) {
    QList<QByteArray> lines = TextExport(MadeRange(1, 3)).split('\n');
    QByteArray other = lines[0];
    other.replace("2026-03-01 08:00", "2026-03-01 07:59");
    lines.insert(3, lines[0]);
    lines.insert(4, other);
    const TextExportContent content = ReadTextExport(lines.join('\n'), kWhole, kRecorder20);
    ASSERT_EQ(content.records.size(), 3u);
    ASSERT_EQ(content.faults.size(), 1u);
    EXPECT_EQ(content.faults[0].what, What::NumberTwice);
    EXPECT_EQ(content.faults[0].line, 5);
    EXPECT_EQ(content.faults[0].otherLine, 1);
}

TEST(TextExportRead, LeavesBlankLinesOutAndTakesAFileWithoutLineEnds) {
    QByteArray file = TextExport(MadeRange(1, 2));
    file = "\r\n  \r\n" + file + "\r\n\r\n";
    EXPECT_EQ(ReadTextExport(file, kWhole, kRecorder20).records.size(), 2u);
    EXPECT_EQ(ReadTextExport(file, kWhole, kRecorder20).lines, 2);
    EXPECT_TRUE(ReadTextExport(QByteArray(), kWhole, kRecorder20).records.empty());
    EXPECT_EQ(ReadTextExport("\"", kWhole, kRecorder20).faults.size(), 1u);
}

// The import's view of the numbers after "@": they count the pieces of the record text, so
// they are the memory's only as far as every piece before a line was a whole record.
struct NumbersCase {
    const char* name;
    // The text export of records 1 to 10 (a line each), changed by this.
    std::function<QList<QByteArray>(QList<QByteArray>)> change;
    std::vector<int> known;
    int unknownLine;  // 0: every number known
    ImportLineFault::Parting parting;
    int leftOut;
    int damaged;  // lines named as damaged
};

class ImportNumbersTest : public testing::TestWithParam<NumbersCase> {};

TEST_P(ImportNumbersTest, TakeTheRecordsWhoseNumbersTheFileTellsAndSayFromWhereItCannot) {
    QList<QByteArray> lines = TextExport(MadeRange(1, 10)).split('\n');
    lines.removeAll(QByteArray());
    const QByteArray file = GetParam().change(lines).join("\n");
    const ImportNumbers numbers = KnownNumbers(ReadTextExport(file, kWhole, kRecorder20), kWhole);
    std::vector<int> known;
    for (const TextExportLine& line : numbers.known) {
        known.push_back(line.record.number);
        EXPECT_EQ(line.record, Made(line.record.number)) << line.line;
    }
    EXPECT_EQ(known, GetParam().known);
    int damaged = 0;
    const ImportLineFault* unknown = nullptr;
    for (const ImportLineFault& fault : numbers.faults) {
        EXPECT_FALSE(Describe(fault).isEmpty());
        if (fault.what == ImportLineFault::What::Damaged) ++damaged;
        if (fault.what == ImportLineFault::What::NumbersUnknown) unknown = &fault;
    }
    EXPECT_EQ(damaged, GetParam().damaged);
    if (GetParam().unknownLine == 0) {
        EXPECT_EQ(unknown, nullptr) << Describe(*unknown).toStdString();
        return;
    }
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->line, GetParam().unknownLine);
    EXPECT_EQ(unknown->parting, GetParam().parting);
    EXPECT_EQ(unknown->records, GetParam().leftOut);
    const QString words = Describe(*unknown);
    EXPECT_TRUE(words.startsWith(QStringLiteral("第 %1 行").arg(GetParam().unknownLine)))
        << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("%1 条记录").arg(GetParam().leftOut)))
        << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("没有导入"))) << words.toStdString();
}

using Lines = QList<QByteArray>;
using Parting = ImportLineFault::Parting;

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportNumbersTest,
    testing::Values(
        NumbersCase{"Whole",
                    [](Lines l) { return l; },
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    0,
                    Parting::None,
                    0,
                    0},
        // A damaged line still stands for its piece, whether its number can be read or not.
        NumbersCase{"DamagedLines",
                    [](Lines l) {
                        l[2].replace("2026-03-01", "2026-03-xx");
                        l[6] = l[6].left(60);
                        return l;
                    },
                    {1, 2, 4, 5, 6, 8, 9, 10},
                    0,
                    Parting::None,
                    0,
                    2},
        // The same export twice: each record once.
        NumbersCase{"AppendedTwice",
                    [](Lines l) { return l + l; },
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    0,
                    Parting::None,
                    0,
                    0},
        // A piece without a line: a record the download lacked and so counted no piece for, a
        // piece that was no record, or a line taken out by hand; the file cannot tell which.
        NumbersCase{"LineMissing",
                    [](Lines l) {
                        l.removeAt(3);
                        return l;
                    },
                    {1, 2, 3},
                    4,
                    Parting::PiecesWithoutLine,
                    6,
                    0},
        NumbersCase{"FirstLinesMissing",
                    [](Lines l) {
                        l.remove(0, 2);
                        return l;
                    },
                    {},
                    1,
                    Parting::PiecesWithoutLine,
                    8,
                    0},
        // A value byte 5B cut the record where the split of old took every "5B" for a marker:
        // the rest of it became a piece too, and every number after counts one too many.
        NumbersCase{"CutPiece",
                    [](Lines l) {
                        l[3] = l[3].left(60) + " @4\"\r";
                        return l;
                    },
                    {1, 2, 3},
                    4,
                    Parting::CutPiece,
                    6,
                    0},
        // Another export after this one in the same file: the numbers begin again.
        NumbersCase{"NumbersBeginAgain",
                    [](Lines l) {
                        const QByteArray later =
                            TextExport(MadeRange(1, 3, QDateTime(QDate(2026, 4, 1), QTime(8, 0))));
                        Lines more = later.split('\n');
                        more.removeAll(QByteArray());
                        return l.mid(0, 5) + more;
                    },
                    {1, 2, 3, 4, 5},
                    6,
                    Parting::NumberBack,
                    3,
                    0}),
    [](const testing::TestParamInfo<NumbersCase>& info) { return std::string(info.param.name); });

}  // namespace
