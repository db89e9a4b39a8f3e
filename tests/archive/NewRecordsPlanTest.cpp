/*
 * Checks the decision of what to download next, made from the last archived series, the recorder's
 * record count and the last archived record read once more. Each PlanCase goes through
 * PlanNewRecords, and the whole returned plan is compared with one built by Plan. The cases follow
 * a download's two rounds: with tried false the plan may ask for a check record first, and with
 * tried true the record read, or its absence, settles the matter.
 */
#include "ArchiveFixtures.h"
#include "NewRecordsPlan.h"

#include <gtest/gtest.h>

using namespace ArchiveFixtures;
using Kind = NewRecordsPlan::Kind;
using Clear = NewRecordsPlan::Clear;

namespace {

const QDateTime kLater(QDate(2026, 3, 9), QTime(7, 0));

// An empty readAgain has two meanings, told apart by tried: not asked for yet, or asked for and
// not obtained. With 100 archived and a count of 400, the second gives Undecided rather than a
// guess.
struct PlanCase {
    const char* name;
    SeriesTail tail;
    int count;
    std::optional<Record> readAgain;
    bool tried;
    NewRecordsPlan expected;
};

// Both ends of the range count, so 2001 to 2060 is 60 records, and an empty range has to one below
// from, as in 2001 to 2000. A check of 0 means no record was compared.
NewRecordsPlan Plan(Kind kind, int series, int from, int to, Clear clear = Clear::None,
                    int check = 0) {
    NewRecordsPlan plan;
    plan.kind = kind;
    plan.series = series;
    plan.from = from;
    plan.to = to;
    plan.clear = clear;
    plan.check = check;
    return plan;
}

// A last of 0 is a series that exists but holds no record, so no record goes with it. This differs
// from the default SeriesTail in the first cases, for which the plan starts series 1.
SeriesTail Tail(int series, int last) {
    return {series, last, last ? std::optional<Record>(Made(last)) : std::nullopt};
}

class NewRecordsPlanTest : public testing::TestWithParam<PlanCase> {};

// 2849 is the highest record number that may be read: 2800 archived and a count of 9000 give 2801
// to 2849.
TEST_P(NewRecordsPlanTest, ReadsOnlyWhatIsNewOrStartsTheNextSeries) {
    const PlanCase& c = GetParam();
    EXPECT_EQ(PlanNewRecords(c.tail, c.count, 2849, c.readAgain, c.tried), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewRecordsPlanTest,
    testing::Values(
        PlanCase{"FirstDownloadReadsAll", {}, 100, {}, false, Plan(Kind::ReadNew, 1, 1, 100)},
        PlanCase{
            "FirstDownloadOfAnEmptyRecorder", {}, 0, {}, false, Plan(Kind::NothingNew, 1, 1, 0)},
        PlanCase{"ASeriesLeftEmptyIsFilledFromOne",
                 Tail(3, 0),
                 50,
                 {},
                 false,
                 Plan(Kind::ReadNew, 3, 1, 50)},
        PlanCase{"AsksForRecordNAgainFirst",
                 Tail(1, 2000),
                 2060,
                 {},
                 false,
                 Plan(Kind::CheckFirst, 1, 0, 0, Clear::None, 2000)},
        PlanCase{"TheSameRecordNReadsTheNewOnes", Tail(1, 2000), 2060, Made(2000), true,
                 Plan(Kind::ReadNew, 1, 2001, 2060)},
        PlanCase{"TheSameCountHasNothingNew", Tail(1, 2000), 2000, Made(2000), true,
                 Plan(Kind::NothingNew, 1, 2001, 2000)},
        PlanCase{"ACountBelowTheArchivesIsAClear",
                 Tail(1, 2000),
                 30,
                 {},
                 false,
                 Plan(Kind::NextSeries, 2, 1, 30, Clear::CountFell)},
        PlanCase{"AClearLeavingNothingIsAClear",
                 Tail(1, 2000),
                 0,
                 {},
                 false,
                 Plan(Kind::NextSeries, 2, 1, 0, Clear::CountFell)},
        // Cleared and filled again to the same count: record N is another one.
        PlanCase{"ARefillToTheSameCountIsAClear", Tail(2, 2849), 2849, Made(2849, kLater, 1), true,
                 Plan(Kind::NextSeries, 3, 1, 2849, Clear::RecordDiffers, 2849)},
        PlanCase{"ARefillBeyondTheCountIsAClear", Tail(1, 100), 400, Made(100, kLater, 1), true,
                 Plan(Kind::NextSeries, 2, 1, 400, Clear::RecordDiffers, 100)},
        PlanCase{"RecordNUnreadDecidesNothing",
                 Tail(1, 100),
                 400,
                 {},
                 true,
                 Plan(Kind::Undecided, 1, 0, 0, Clear::None, 100)},
        // A count register beyond what the memory holds reads no further than the memory.
        PlanCase{"ACountBeyondTheMemoryIsCapped", Tail(1, 2800), 9000, Made(2800), true,
                 Plan(Kind::ReadNew, 1, 2801, 2849)}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

}  // namespace
