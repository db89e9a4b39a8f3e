#include "AlarmEvaluator.h"
#include "AlarmScript.h"
#include "AlarmStateFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace AlarmScript;

const PointLimits kHigh{.low = 1000, .high = 3000, .hysteresis = 100, .delay = 1};

// An evaluator that has raised the high of point 4 (acknowledged) and the communication
// alarm, as a collector holds them when it stops.
AlarmEvaluator Running() {
    AlarmEvaluator evaluator(OnePoint(kHigh, 2));
    Steps(evaluator, {3100, kSilent, kSilent});
    evaluator.acknowledge(kStation, kPoint, AlarmLimit::High, QStringLiteral("admin"), TimeOf(3));
    return evaluator;
}

TEST(AlarmState, ReadsBackTheStandingAlarmsAsTheyWere) {
    const std::vector<Alarm> standing = Running().active();
    ASSERT_EQ(standing.size(), 2u);
    const auto parsed = AlarmStateFile::Parse(AlarmStateFile::Text(standing));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, standing);
}

// After a restart the collector publishes what it finds: the alarms that stood, and nothing
// for the other points until a value tells; a clear only for a value it has seen inside.
TEST(AlarmState, ARestartTakesUpTheAlarmsAndNeverClaimsAClearItHasNotSeen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(AlarmStateFile::kFileName);
    QString why;
    ASSERT_TRUE(AlarmStateFile::Save(path, Running().active(), &why)) << why.toStdString();

    AlarmLimits limits = OnePoint(kHigh, 2);
    limits.stations[kStation].points[0] = kHigh;
    AlarmEvaluator restarted(limits);
    const auto loaded = AlarmStateFile::Load(path, &why);
    ASSERT_TRUE(loaded.has_value()) << why.toStdString();
    const std::vector<PointChange> found = restarted.restore(*loaded);
    ASSERT_EQ(found.size(), 2u);  // both watched points show the communication alarm
    for (const PointChange& change : found)
        EXPECT_EQ(change.state, PointState::Comms);
    EXPECT_EQ(restarted.active().size(), 2u);

    // The station answers: the communication alarm clears; point 4 at 29.50 lies within the
    // hysteresis of its high and stays raised, acknowledged as before; point 1 at 29.50 was
    // never seen before and stays unknown.
    AlarmReading reading = ReadingOf(2950, 10);
    reading.hundredths[0] = 2950;
    const AlarmOutcome answered = restarted.evaluate(reading);
    ASSERT_EQ(answered.events.size(), 1u);
    EXPECT_EQ(Word(answered.events[0]), QStringLiteral("cleared comms"));
    EXPECT_EQ(restarted.state(kStation, kPoint), PointState::High);
    EXPECT_EQ(restarted.state(kStation, 1), PointState::Unknown);
    EXPECT_EQ(restarted.active().at(0).acknowledgedBy, QStringLiteral("admin"));
    EXPECT_EQ(restarted.active().at(0).raisedAt, TimeOf(0));

    const AlarmOutcome inside = restarted.evaluate(ReadingOf(2800, 11));
    ASSERT_EQ(inside.events.size(), 1u);
    EXPECT_EQ(Word(inside.events[0]), QStringLiteral("cleared high"));
}

struct DamageCase {
    const char* name;
    QByteArray text;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class EachDamage : public ::testing::TestWithParam<DamageCase> {};

// A state file that cannot be read whole restores nothing: every point then starts unknown,
// which is never published as a clear.
TEST_P(EachDamage, RestoresNothing) {
    QString why;
    EXPECT_FALSE(AlarmStateFile::Parse(GetParam().text, &why).has_value());
    EXPECT_FALSE(why.isEmpty());
}

QByteArray Saved() {
    return AlarmStateFile::Text(Running().active());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EachDamage,
    ::testing::Values(
        DamageCase{"CutShort", Saved().left(Saved().size() / 2)}, DamageCase{"Empty", ""},
        DamageCase{"AnotherFile", R"({"format": "recorder-companion limits"})"},
        DamageCase{"UnknownLimit", QByteArray(Saved()).replace("\"high\"", "\"hot\"")},
        DamageCase{"NoRaiseTime", QByteArray(Saved()).replace("\"raisedAt\"", "\"x\"")},
        DamageCase{"CommsOfAPoint", QByteArray(Saved()).replace("\"point\":0", "\"point\":3")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmState, WithoutAFileNothingStood) {
    QTemporaryDir dir;
    const auto loaded = AlarmStateFile::Load(dir.filePath(AlarmStateFile::kFileName));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->empty());
}

}  // namespace
