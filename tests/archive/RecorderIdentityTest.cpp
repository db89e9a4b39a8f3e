/*
 * Checks how a recorder that answers under an archived name is recognised: as new, the same,
 * cleared since, or another one. Each case gives CheckIdentity the archived facts and what the
 * recorder tells now, namely station, interval and its first record. The first record is the
 * fingerprint, and only when it differs do the date, station and interval decide between a clear
 * and another recorder.
 */
#include "ArchiveFixtures.h"
#include "ArchiveRecord.h"
#include "RecorderIdentity.h"

#include <gtest/gtest.h>

using namespace ArchiveFixtures;
using Kind = IdentityCheck::Kind;

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0));

// An empty station or interval stands for a recorder known only from an imported file.
RecorderFacts Archived(std::optional<int> station = 2, std::optional<int> interval = 60) {
    RecorderFacts facts;
    facts.id = 1;
    facts.name = QStringLiteral("kiln");
    facts.station = station;
    facts.interval = interval;
    facts.currentSeries = 1;
    facts.fingerprint = Made(1);
    // The archive holds records 1 to 500 of the series.
    facts.latestDate = ArchiveRow::DateKey(Made(500).date);
    return facts;
}

// compared is false when there were no two first records to set against each other, as for a new
// name or an empty recorder. stationChanged is told apart from kind: a move with the same first
// record still matches.
struct IdentityCase {
    const char* name;
    std::optional<RecorderFacts> archived;
    RecorderTells told;
    Kind kind;
    bool compared;
    bool stationChanged;
};

class RecorderIdentityTest : public testing::TestWithParam<IdentityCase> {};

TEST_P(RecorderIdentityTest, TellsTheSameRecorderAClearAndAnotherOne) {
    const IdentityCase& c = GetParam();
    const IdentityCheck check = CheckIdentity(c.archived, c.told);
    EXPECT_EQ(check.kind, c.kind);
    EXPECT_EQ(check.compared, c.compared);
    EXPECT_EQ(check.stationChanged, c.stationChanged);
}

// A clear needs all three: a first record later than the archive's last, and the same station and
// interval. A station or interval the archive doesn't know can't contradict, so the imported
// recorder counts as cleared and its station as unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderIdentityTest,
    testing::Values(
        IdentityCase{"ANewName", std::nullopt, {2, 60, Made(1)}, Kind::NewRecorder, false, false},
        IdentityCase{
            "TheSameFirstRecord", Archived(), {2, 60, Made(1)}, Kind::Matches, true, false},
        IdentityCase{
            "MovedToAnotherStation", Archived(), {9, 60, Made(1)}, Kind::Matches, true, true},
        IdentityCase{"AnEmptyRecorderComparesNothing",
                     Archived(),
                     {2, 60, std::nullopt},
                     Kind::Matches,
                     false,
                     false},
        IdentityCase{"ClearedAfterTheLastArchivedRecord",
                     Archived(),
                     {2, 60, Made(1, kStart.addDays(1), 3)},
                     Kind::Cleared,
                     true,
                     false},
        // A first record dated before what the archive holds cannot follow a clear.
        IdentityCase{"AnotherRecorderUnderTheName",
                     Archived(),
                     {2, 60, Made(1, kStart.addDays(-5), 3)},
                     Kind::Differs,
                     true,
                     false},
        IdentityCase{"ALaterFirstRecordAtAnotherStation",
                     Archived(),
                     {5, 60, Made(1, kStart.addDays(1), 3)},
                     Kind::Differs,
                     true,
                     true},
        IdentityCase{"ALaterFirstRecordAtAnotherInterval",
                     Archived(),
                     {2, 30, Made(1, kStart.addDays(1), 3)},
                     Kind::Differs,
                     true,
                     false},
        // Met first in an imported file: neither station nor interval known yet.
        IdentityCase{"ImportedRecorderTakesTheStation",
                     Archived(std::nullopt, std::nullopt),
                     {4, 60, Made(1, kStart.addDays(1), 3)},
                     Kind::Cleared,
                     true,
                     false}),
    [](const testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

// Flipping the lowest bit of the minute byte turns 08:00 into 08:01 and leaves the values alone,
// so the date must be part of the comparison.
TEST(RecorderIdentity, AFirstRecordOfTheSameValuesButAnotherDateIsAnother) {
    Record moved = Made(1);
    moved.date[4] ^= 0x01;
    EXPECT_NE(CheckIdentity(Archived(), {2, 60, moved}).kind, Kind::Matches);
}

}  // namespace
