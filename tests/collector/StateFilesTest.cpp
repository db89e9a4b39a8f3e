/*
 * Pins down the JSON of two state files: the acknowledged position with its optional record, and
 * the batch of collected records. ParseAcked and ParseBatch return a variant, either the parsed
 * value or a QString saying why the text was refused, so the tests settle which alternative is
 * there before taking it out. Good input is tried as a round trip and as the literal bytes of
 * older files. Damaged input runs through two parameterised suites, where a case names just a
 * telling part of the reason.
 */
#include "RecordPieces.h"
#include "StateFiles.h"

#include <gtest/gtest.h>

namespace {

QString Piece(int number = 7) {
    return RecordPieceOf(number);
}

// Builds one batch entry with whole members swappable, key included, so a case can misspell a key
// or put two members into one argument. The piece stays that of record 7 whatever number is
// passed. It goes in unescaped, which works as long as it holds no quote or backslash.
QByteArray Record(const char* number = R"("number": 7)", const char* series = R"("series": 1)") {
    return QByteArray("{") + series + ", " + number + R"(, "piece": ")" + Piece().toLatin1() +
           "\"}";
}

TEST(StateFiles, AckedPositionWithItsDataComesBackAsWritten) {
    const StateFiles::Acked acked{{2, 7}, RecordOf(7)};
    const auto parsed = StateFiles::ParseAcked(StateFiles::AckedJson(acked));
    // The streamed std::get runs only when the assertion fails, which is when the variant does
    // hold the QString; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<StateFiles::Acked>(parsed))
        << std::get<QString>(parsed).toStdString();
    EXPECT_EQ(std::get<StateFiles::Acked>(parsed).position, (RecordPosition{2, 7}));
    EXPECT_EQ(std::get<StateFiles::Acked>(parsed).record, RecordOf(7));
}

// The files as the versions that kept each record as its piece of record text wrote them:
// they load into the same records, and what is written now is those bytes again, so that an
// earlier version started on the folder reads it too.
TEST(StateFiles, FilesOfTheVersionsThatKeptPiecesLoadAndAreWrittenTheSame) {
    // Keys in alphabetical order and no blanks: the text is compared byte for byte with what
    // AckedJson writes below.
    const QByteArray acked = R"({"number":7,"piece":")" + Piece(7).toLatin1() + R"(","series":2})";
    const auto parsedAcked = StateFiles::ParseAcked(acked);
    ASSERT_TRUE(std::holds_alternative<StateFiles::Acked>(parsedAcked))
        << std::get<QString>(parsedAcked).toStdString();
    // The name Record alone would find the helper function above, so the type needs its leading
    // colons.
    const std::optional<::Record>& last = std::get<StateFiles::Acked>(parsedAcked).record;
    ASSERT_TRUE(last);
    // RecordPieceOf(7): 26-12-05 09:07, point p holds 700 + p.
    EXPECT_EQ(last->number, 7);
    EXPECT_EQ(last->dateText(), QStringLiteral("2026-12-05 09:07"));
    EXPECT_EQ(last->values.size(), 20u);
    // Points count from 0 here, so the last of the 20 holds 700 + 19 = 719.
    EXPECT_EQ(last->values[19], 719);
    EXPECT_EQ(StateFiles::AckedJson(std::get<StateFiles::Acked>(parsedAcked)), acked);

    const QByteArray batch = R"([{"number":7,"piece":")" + Piece(7).toLatin1() +
                             R"(","series":1},{"number":8,"piece":")" + Piece(8).toLatin1() +
                             R"(","series":1}])";
    const auto parsedBatch = StateFiles::ParseBatch(batch);
    ASSERT_TRUE(std::holds_alternative<std::vector<CollectedRecord>>(parsedBatch))
        << std::get<QString>(parsedBatch).toStdString();
    const auto& records = std::get<std::vector<CollectedRecord>>(parsedBatch);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].record, RecordOf(8));
    EXPECT_EQ(StateFiles::BatchJson(records), batch);
}

TEST(StateFiles, AckedFilesOfEarlierRunsAreTaken) {
    struct Case {
        const char* json;
        RecordPosition position;
    };
    // RecordPosition takes the series first, while the files have the number first: {1, 7} is
    // number 7 of series 1. A missing or empty piece is no error, and the position is kept without
    // it.
    for (const Case& c : {
             // Before the data was kept: the position alone.
             Case{R"({"number":7,"series":1})", {1, 7}},
             // Nothing acknowledged yet.
             Case{R"({"number":0,"piece":"","series":0})", {0, 0}},
             // The data unknown, written again after such a start.
             Case{R"({"number":8,"piece":"","series":1})", {1, 8}},
         }) {
        const auto parsed = StateFiles::ParseAcked(c.json);
        ASSERT_TRUE(std::holds_alternative<StateFiles::Acked>(parsed))
            << c.json << ": " << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(std::get<StateFiles::Acked>(parsed).position, c.position) << c.json;
    }
}

TEST(StateFiles, BatchComesBackAsWritten) {
    const std::vector<CollectedRecord> records{{1, RecordOf(7)}, {1, RecordOf(8)}};
    const auto parsed = StateFiles::ParseBatch(StateFiles::BatchJson(records));
    ASSERT_TRUE(std::holds_alternative<std::vector<CollectedRecord>>(parsed))
        << std::get<QString>(parsed).toStdString();
    const auto& back = std::get<std::vector<CollectedRecord>>(parsed);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].series, 1);
    EXPECT_EQ(back[1].record.number, 8);
    EXPECT_EQ(back[1].record, RecordOf(8));
}

struct Damaged {
    // Becomes part of the test's name below, so it must be letters and digits and unique within
    // its suite.
    const char* name;
    QByteArray json;
    const char* says;  ///< a part of why
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Damaged;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Damaged& d, std::ostream* os) {
    *os << d.name;
}

class DamagedAcked : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedAcked, IsRefusedSayingWhy) {
    const auto parsed = StateFiles::ParseAcked(GetParam().json);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << GetParam().json.constData();
    EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(GetParam().says)))
        << std::get<QString>(parsed).toStdString();
}

// 2850 is a whole number and refused all the same, so the range has an upper end. 1e300 is whole
// as a double but fits no integer. Number 0 means that nothing is acknowledged yet, so a piece
// beside it is a contradiction even if the piece itself is good. A key written twice is refused,
// not settled by one of its values.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DamagedAcked,
    ::testing::Values(
        Damaged{"NotJson", R"({"number": 1)", "JSON"}, Damaged{"AnArray", "[1,2]", "对象"},
        Damaged{"EmptyObject", "{}", "缺少“series”"},
        Damaged{"OtherKey", R"({"acked":1})", "“acked”"},
        Damaged{"KeyMisspelt", R"({"series":0,"nvmber":3})", "“nvmber”"},
        Damaged{"NumberMissing", R"({"series":0})", "缺少“number”"},
        Damaged{"NumberAsText", R"({"series":0,"number":"3"})", "“number”应为"},
        Damaged{"NumberNotWhole", R"({"series":0,"number":3.5})", "“number”应为"},
        Damaged{"NumberNegative", R"({"series":0,"number":-1})", "“number”应为"},
        Damaged{"NumberBeyondTheMemory", R"({"series":0,"number":2850})", "“number”应为"},
        Damaged{"SeriesHuge", R"({"series":1e300,"number":3})", "“series”应为"},
        Damaged{"PieceNotARecord", R"({"series":0,"number":3,"piece":" 5B 26"})", "piece"},
        Damaged{"PieceBeforeTheFirstRecord",
                QByteArray(R"({"series":0,"number":0,"piece":")") + Piece().toLatin1() + "\"}",
                "piece"},
        Damaged{"KeyTwice", R"({"series":0,"number":3,"number":4})", "两次"}),
    [](const auto& info) { return std::string(info.param.name); });

class DamagedBatch : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedBatch, IsRefusedSayingWhy) {
    const auto parsed = StateFiles::ParseBatch(GetParam().json);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << GetParam().json.constData();
    EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(GetParam().says)))
        << std::get<QString>(parsed).toStdString();
}

// An empty list is refused, and so is number 0, which the acked file does allow. The reasons count
// entries from one: a second entry without its series gives “第 2 条：”. The replace calls start from
// a good entry and spoil its piece: lower-case hex digits, or 5C where the marker 5B belongs.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DamagedBatch,
    ::testing::Values(
        Damaged{"NotJson", "[" + Record(), "JSON"}, Damaged{"AnObject", "{}", "列表"},
        Damaged{"Empty", "[]", "列表"}, Damaged{"Numbers", "[1,2]", "第 1 条：应为对象"},
        Damaged{"KeyMisspelt", "[" + Record(R"("nvmber": 7)") + "]", "“nvmber”"},
        Damaged{"NumberZero", "[" + Record(R"("number": 0)") + "]", "“number”应为"},
        Damaged{"SeriesMissing",
                "[" + Record() + ", " + Record(R"("number": 8)", R"("other": 1)") + "]",
                "第 2 条："},
        Damaged{"PieceMissing", R"([{"series": 1, "number": 7}])", "缺少“piece”"},
        Damaged{"PieceLowerCase", "[" + Record().replace("5B", "5b") + "]", "piece"},
        Damaged{"PieceWithoutTheMarker", "[" + Record().replace(" 5B", " 5C") + "]", "piece"},
        Damaged{"KeyTwice", "[" + Record(R"("number": 7, "number": 8)") + "]", "两次"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
