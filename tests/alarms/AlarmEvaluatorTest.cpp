/*
 * Feeds reads to an AlarmEvaluator and checks the events each read makes and the state the point
 * shows afterwards. The table cases go through Steps, which turns a script of reads into one
 * string a read; the tests after it call evaluate themselves to look at times, values and state
 * changes. The evaluator keeps raised alarms and unfinished runs between calls, so the order of
 * the reads is part of what a test checks. Values and limits are in hundredths: 3100 is 31.00.
 */
#include "AlarmEvaluator.h"
#include "AlarmScript.h"
#include "LiveValues.h"
#include "Record.h"

#include <gtest/gtest.h>

namespace {

using namespace AlarmScript;

// High 30.00 with a hysteresis of 0.50, low 10.00, raised after three reads outside.
PointLimits Band() {
    // With these numbers a raised high clears at 2950 (3000 - 50) and a raised low at 1050 (1000 +
    // 50); the two hysteresis cases in the table end on exactly those values.
    return {.low = 1000, .high = 3000, .hysteresis = 50, .delay = 3};
}

// A script for one watched point. The steps and events run side by side, so a new step needs its
// entry in events too, even when that entry is empty.
struct ScriptCase {
    const char* name;
    PointLimits limits;
    // Silent reads in a row that raise the station's communication alarm. Empty means that silence
    // raises nothing.
    std::optional<int> commsAfter;
    // A value in hundredths, -1 for a missing sensor, kAbsent for a read that did not bring the
    // point, or kSilent for a read without an answer.
    std::vector<qint32> steps;
    // An empty string is a read without events; two events of the same read are joined by "; " in
    // the order they were made.
    QStringList events;    // one entry a step
    PointState lastState;  // what the point shows after the last step
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class EachScript : public ::testing::TestWithParam<ScriptCase> {};

// The evaluator is made anew for each case, so no alarm or run carries over from one script to the
// next.
TEST_P(EachScript, MakesTheEventsAndShowsTheState) {
    const ScriptCase& c = GetParam();
    AlarmEvaluator evaluator(OnePoint(c.limits, c.commsAfter));
    EXPECT_EQ(Steps(evaluator, c.steps), c.events);
    // Asked after Steps has played the whole script, so this is the state the last read left
    // behind.
    EXPECT_EQ(evaluator.state(kStation, kPoint), c.lastState);
}

const PointLimits kBand = Band();
// A delay of 0 raises at the first read outside, as a delay of 1 does in OnlyAHighLimit.
const PointLimits kAtOnce{.low = 1000, .high = 3000, .hysteresis = 50, .delay = 0};

// In the first case 2500 is inside and 3100, 3200 and 3050 are the three reads outside, so the
// last one raises. In OneNoisyReadRaisesNothing a value of 2500 ends the run, so two later reads
// outside still fall short of three. A missing sensor leaves a raised high standing: after
// "cleared noSensor" it takes 2900, below 2950, to clear it. The lambda makes the case name part
// of the test name, so names must be unique and hold letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    Reads, EachScript,
    ::testing::Values(
        ScriptCase{"HighRaisesOnTheThirdReadOutside",
                   kBand,
                   {},
                   {2500, 3100, 3200, 3050},
                   {"", "", "", "raised high"},
                   PointState::High},
        ScriptCase{"OneNoisyReadRaisesNothing",
                   kBand,
                   {},
                   {2500, 3500, 2500, 3500, 3500, 2500},
                   {"", "", "", "", "", ""},
                   PointState::Inside},
        // 29.80 lies within the hysteresis of 30.00: still high; 29.50 is past it.
        ScriptCase{"ClearsOnlyPastTheHysteresis",
                   kBand,
                   {},
                   {3100, 3100, 3100, 2980, 3000, 2950},
                   {"", "", "raised high", "", "", "cleared high"},
                   PointState::Inside},
        ScriptCase{"LowRaisesAndClearsAboveLowPlusHysteresis",
                   kBand,
                   {},
                   {900, 900, 900, 1020, 1050},
                   {"", "", "raised low", "", "cleared low"},
                   PointState::Inside},
        ScriptCase{"OnTheLimitIsInside",
                   kBand,
                   {},
                   {2000, 3000, 3000, 3000, 1000, 1000, 1000},
                   {"", "", "", "", "", "", ""},
                   PointState::Inside},
        ScriptCase{"DelayZeroRaisesAtTheFirstRead",
                   kAtOnce,
                   {},
                   {2000, 3001},
                   {"", "raised high"},
                   PointState::High},
        // A jump from above the high to below the low clears one and starts the other.
        ScriptCase{"AJumpAcrossTheBandClearsHighAndRaisesLow",
                   kAtOnce,
                   {},
                   {3100, 900},
                   {"raised high", "cleared high; raised low"},
                   PointState::Low},
        // "-00.01" is a missing sensor, never a value below the low of 10.00.
        ScriptCase{"MissingSensorIsItsOwnStateNotLow",
                   kBand,
                   {},
                   {2000, -1, -1, -1, -1},
                   {"", "raised noSensor", "", "", ""},
                   PointState::NoSensor},
        ScriptCase{"MissingSensorNeitherRaisesNorClearsTheHigh",
                   kBand,
                   {},
                   {3100, 3100, 3100, -1, 3100, 2900},
                   {"", "", "raised high", "raised noSensor", "cleared noSensor", "cleared high"},
                   PointState::Inside},
        // A read that did not bring the point says nothing of it: the run goes on.
        ScriptCase{"AReadWithoutThePointNeitherCountsNorBreaksTheRun",
                   kBand,
                   {},
                   {3100, kAbsent, 3100, kAbsent, 3100},
                   {"", "", "", "", "raised high"},
                   PointState::High},
        ScriptCase{"ASilentStationRaisesCommsAfterItsCount",
                   kBand,
                   3,
                   {2000, kSilent, kSilent, kSilent, kSilent, 2000},
                   {"", "", "", "raised comms", "", "cleared comms"},
                   PointState::Inside},
        ScriptCase{"SilenceBelowTheCountRaisesNothing",
                   kBand,
                   3,
                   {kSilent, kSilent, 2000, kSilent, kSilent},
                   {"", "", "", "", ""},
                   PointState::Inside},
        ScriptCase{"WithoutACountSilenceRaisesNothing",
                   kBand,
                   {},
                   {kSilent, kSilent, kSilent},
                   {"", "", ""},
                   PointState::Unknown},
        // The point keeps its high through the silence; only its next value clears it.
        ScriptCase{"CommsStandsOverTheHighWithoutClearingIt",
                   kAtOnce,
                   2,
                   {3100, kSilent, kSilent, 3100, 2000},
                   {"raised high", "", "raised comms", "cleared comms", "cleared high"},
                   PointState::Inside},
        // At a start the point may have been raised before: a value between the limit and
        // its hysteresis tells nothing, one clear of both tells it is inside.
        ScriptCase{
            "UnknownUntilAValueClearOfTheHysteresis", kBand, {}, {2990}, {""}, PointState::Unknown},
        ScriptCase{"InsideOnceAValueClearsTheHysteresis",
                   kBand,
                   {},
                   {2990, 2900},
                   {"", ""},
                   PointState::Inside},
        ScriptCase{"OnlyAHighLimit",
                   PointLimits{.high = 3000, .delay = 1},
                   {},
                   {-20000, 3001},
                   {"", "raised high"},
                   PointState::High}),
    [](const auto& info) { return std::string(info.param.name); });

// The run outside is 3100, 3300, 3200 at times 1, 2 and 3, and the third read raises. The alarm
// keeps three things apart: the value that raised it (3200), the worst value of the run (3300) and
// the time the run began, which lies two reads before raisedAt.
TEST(Evaluation, ARaiseCarriesTheLimitTheValueAndWhenItsRunBegan) {
    AlarmEvaluator evaluator(OnePoint(Band()));
    Steps(evaluator, {2500, 3100});
    const AlarmOutcome outcome = evaluator.evaluate(ReadingOf(3300, 2));
    const AlarmOutcome raised = evaluator.evaluate(ReadingOf(3200, 3));
    ASSERT_TRUE(outcome.events.empty());
    ASSERT_EQ(raised.events.size(), 1u);
    const Alarm& alarm = raised.events[0].alarm;
    EXPECT_EQ(alarm.station, kStation);
    EXPECT_EQ(alarm.point, kPoint);
    EXPECT_EQ(alarm.limit, AlarmLimit::High);
    EXPECT_EQ(alarm.limitValue, 3000);
    EXPECT_EQ(alarm.value, 3200);
    EXPECT_EQ(alarm.extreme, 3300);
    EXPECT_EQ(alarm.outsideSince, TimeOf(1));
    EXPECT_EQ(alarm.raisedAt, TimeOf(3));
    EXPECT_TRUE(alarm.active());

    // The shown state dates from the raise at time 3, not from the first read outside at time 1,
    // because until the raise the point did not show high.
    ASSERT_EQ(raised.changes.size(), 1u);
    EXPECT_EQ(raised.changes[0].state, PointState::High);
    EXPECT_EQ(raised.changes[0].since, TimeOf(3));

    // 2800 is below the clearing value of 2950. The event brings the alarm back with its raise
    // time kept and clearedAt filled in, while the value that cleared it stands in the event
    // itself.
    const AlarmOutcome cleared = evaluator.evaluate(ReadingOf(2800, 4));
    ASSERT_EQ(cleared.events.size(), 1u);
    EXPECT_EQ(cleared.events[0].alarm.clearedAt, TimeOf(4));
    EXPECT_EQ(cleared.events[0].alarm.raisedAt, TimeOf(3));
    EXPECT_EQ(cleared.events[0].value, 2800);
    EXPECT_TRUE(evaluator.active().empty());
}

TEST(Evaluation, CommsShowsOnEveryWatchedPointAndIsTheStationsOwnAlarm) {
    AlarmLimits limits = OnePoint(Band(), 2);
    // The key is the point's number less one, so this is point 1. Limits without a low or a high
    // still make it a watched point, which is why it appears in the list of changes below.
    limits.stations[kStation].points[0] = PointLimits{};
    AlarmEvaluator evaluator(limits);
    Steps(evaluator, {2000});
    evaluator.evaluate(SilentRead(kStation, TimeOf(1)));
    const AlarmOutcome raised = evaluator.evaluate(SilentRead(kStation, TimeOf(2)));
    ASSERT_EQ(raised.events.size(), 1u);
    // Silence belongs to the station: it makes a single event under kStationPoint, while the
    // changes name the watched points one by one.
    EXPECT_EQ(raised.events[0].alarm.point, kStationPoint);
    // The silence began with the first unanswered read, not with the second one that reached the
    // count of 2.
    EXPECT_EQ(raised.events[0].alarm.outsideSince, TimeOf(1));
    std::vector<int> points;
    for (const PointChange& change : raised.changes) {
        EXPECT_EQ(change.state, PointState::Comms);
        points.push_back(change.point);
    }
    // Comparing the vectors also fixes the order of the changes: by point number, without an entry
    // for the station itself.
    EXPECT_EQ(points, (std::vector<int>{1, kPoint}));
}

TEST(Evaluation, AcknowledgingMarksWhoAndWhenWithoutClearing) {
    AlarmEvaluator evaluator(OnePoint(kAtOnce));
    Steps(evaluator, {3100});
    const QDateTime when = TimeOf(1);
    const auto acknowledged =
        evaluator.acknowledge(kStation, kPoint, AlarmLimit::High, QStringLiteral("张工"), when);
    // An assertion rather than an expectation, because the lines below dereference the optional
    // and must not run on an empty one.
    ASSERT_TRUE(acknowledged.has_value());
    EXPECT_EQ(acknowledged->kind, AlarmEvent::Kind::Acknowledged);
    EXPECT_EQ(acknowledged->alarm.acknowledgedBy, QStringLiteral("张工"));
    EXPECT_EQ(acknowledged->alarm.acknowledgedAt, when);
    EXPECT_TRUE(acknowledged->alarm.active());

    // Still outside: it stands, acknowledged; a second acknowledgement adds nothing.
    EXPECT_EQ(Steps(evaluator, {3200}, 2), QStringList{""});
    ASSERT_EQ(evaluator.active().size(), 1u);
    EXPECT_EQ(evaluator.active()[0].acknowledgedBy, QStringLiteral("张工"));
    // An empty optional is the refusal. The high already has its acknowledgement, and no low is
    // raised that could take one.
    EXPECT_FALSE(evaluator.acknowledge(kStation, kPoint, AlarmLimit::High, "李工", when));
    EXPECT_FALSE(evaluator.acknowledge(kStation, kPoint, AlarmLimit::Low, "李工", when));
    EXPECT_FALSE(evaluator.acknowledge(kStation, kPoint, AlarmLimit::High, QString(), when));

    // Cleared and raised again: a new alarm, which nobody has acknowledged yet.
    EXPECT_EQ(Steps(evaluator, {2000, 3100}, 3), (QStringList{"cleared high", "raised high"}));
    EXPECT_FALSE(evaluator.active()[0].acknowledged());
}

TEST(Evaluation, AStationOrPointWithoutLimitsIsNotWatched) {
    // A delay of 0 and a count of 1 would raise at the first bad read, so the quiet outcomes below
    // come from the missing limits and not from a run that is still too short.
    AlarmEvaluator evaluator(OnePoint(kAtOnce, 1));
    AlarmReading other = ReadingOf(9999, 0);
    other.station = 22;
    EXPECT_TRUE(evaluator.evaluate(other).empty());
    EXPECT_TRUE(evaluator.evaluate(SilentRead(22, TimeOf(1))).empty());
    AlarmReading neighbour;
    neighbour.station = kStation;
    neighbour.time = TimeOf(2);
    // Key 0 is point 1 of the watched station, which has no limits here; the reading does not
    // bring kPoint at all.
    neighbour.hundredths[0] = 9999;
    EXPECT_TRUE(evaluator.evaluate(neighbour).events.empty());
    EXPECT_EQ(evaluator.state(kStation, 1), PointState::Unknown);
}

TEST(Evaluation, LiveValuesWithNothingThatCameAreASilentRead) {
    AlarmEvaluator evaluator(OnePoint(kAtOnce, 1));
    LiveValues values;
    values.station = kStation;
    values.time = TimeOf(0);
    // Twenty points were asked for and no bit of came is set, which makes this a silent read. With
    // a count of 1 it raises the communication alarm at once.
    values.asked = 20;
    const AlarmOutcome silent = evaluator.evaluate(values);
    ASSERT_EQ(silent.events.size(), 1u);
    EXPECT_EQ(silent.events[0].alarm.limit, AlarmLimit::Comms);

    // Bit and value both stand at the point's number less one. One point that came is enough to
    // end the silence, and the same call then judges its 3100, so the clearing comes before the
    // raise.
    values.came.set(kPoint - 1);
    values.hundredths[kPoint - 1] = 3100;
    QStringList words;
    for (const AlarmEvent& event : evaluator.evaluate(values).events)
        words << Word(event);
    EXPECT_EQ(words, (QStringList{"cleared comms", "raised high"}));
}

// The page shows a missing sensor's FFFF as 00.00; the evaluation takes it as the missing
// sensor it is, never as a value below a low of 5.00.
TEST(Evaluation, ALivePointWithoutASensorIsAMissingSensor) {
    AlarmEvaluator evaluator(OnePoint({.low = 500, .delay = 1}));
    LiveValues values;
    values.station = kStation;
    values.time = TimeOf(0);
    values.asked = 20;
    // With the points marked as come, the read is not a silent one; the noSensor bit set next
    // singles out the one without a sensor.
    values.came.set();
    values.noSensor.set(kPoint - 1);
    const AlarmOutcome outcome = evaluator.evaluate(values);
    ASSERT_EQ(outcome.events.size(), 1u);
    EXPECT_EQ(Word(outcome.events[0]), QStringLiteral("raised noSensor"));
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::NoSensor);
}

// The stored records' sign rule: FFFF is the missing sensor's -00.01, a high byte above 30
// a negative value, so 0xFF38 is -2.00, below a low of 0.00.
TEST(Evaluation, RecordsAreJudgedByTheStoredSignRule) {
    AlarmLimits limits;
    limits.stations[kStation].points[0] = PointLimits{.low = 0, .delay = 1};
    limits.stations[kStation].points[1] = PointLimits{.low = 0, .delay = 1};
    AlarmEvaluator evaluator(limits);
    Record record;
    record.number = 7;
    // Year, month, day, hour and minute, with the decimal digits written as hex digits: 0x26 is
    // the year 26, not 38, and becomes 2026 in the time expected below.
    record.date = {0x26, 0x03, 0x14, 0x08, 0x05};
    // The position gives the point, so these are points 1 and 2. 0xFF38 is 65336, and 65336 -
    // 65536 = -200.
    record.values = {0xFFFF, 0xFF38};
    const AlarmOutcome outcome = evaluator.evaluate(kStation, record);
    ASSERT_EQ(outcome.events.size(), 2u);
    EXPECT_EQ(outcome.events[0].alarm.limit, AlarmLimit::NoSensor);
    EXPECT_EQ(outcome.events[1].alarm.limit, AlarmLimit::Low);
    EXPECT_EQ(outcome.events[1].value, -200);
    EXPECT_EQ(outcome.events[1].recordNumber, 7);
    // The alarm takes its time from the record's date, not from the moment of the evaluation.
    EXPECT_EQ(outcome.events[1].alarm.raisedAt, QDateTime(QDate(2026, 3, 14), QTime(8, 5)));
}

TEST(Evaluation, OtherLimitsKeepTheAlarmsOfPointsStillWatched) {
    AlarmLimits limits = OnePoint(kAtOnce, 1);
    limits.stations[kStation].points[0] = kAtOnce;
    limits.stations[22].points[0] = kAtOnce;
    AlarmEvaluator evaluator(limits);
    AlarmReading reading = ReadingOf(3100, 0);
    reading.hundredths[0] = 3100;
    evaluator.evaluate(reading);
    AlarmReading other = reading;
    other.station = 22;
    evaluator.evaluate(other);
    evaluator.evaluate(SilentRead(kStation, TimeOf(1)));
    // The highs of point 1 and kPoint at kStation, the high of point 1 at station 22, and the
    // communication alarm that one silent read raises. Station 22 also read 3100 at kPoint, but
    // has no limits for it.
    ASSERT_EQ(evaluator.active().size(), 4u);

    // Point 1 and station 22 are dropped, the communication alarm with its count; point 4
    // gets a higher limit, which its next value is judged by.
    AlarmLimits edited = OnePoint({.high = 3500, .hysteresis = 0, .delay = 1});
    // Withdrawn alarms come back as the return value: three of the four, leaving the high of
    // kPoint. That one stays active although 3100 is below the new limit, since setLimits does not
    // judge old values again.
    const std::vector<Alarm> withdrawn = evaluator.setLimits(edited);
    EXPECT_EQ(withdrawn.size(), 3u);
    ASSERT_EQ(evaluator.active().size(), 1u);
    EXPECT_EQ(evaluator.active()[0].point, kPoint);
    // 3400 would still be high under the old limit of 3000. Under 3500 with no hysteresis it is
    // inside, so this read clears the alarm.
    EXPECT_EQ(Steps(evaluator, {3400}, 2), QStringList{"cleared high"});
}

}  // namespace
