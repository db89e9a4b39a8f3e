#include "AlarmEvaluator.h"
#include "AlarmKeys.h"
#include "LiveValuesHub.h"
#include "LiveValuesRead.h"
#include "OutsidePeriods.h"
#include "Record.h"
#include "RecordDownload.h"
#include "RecordLayout.h"
#include "SimulatedLine.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStation = 21;
// Point 4 is register 3 of the live values; the simulator pins what "set" gives it.
constexpr int kPoint = 4;

// High 30.00 with a hysteresis of 1.00, raised after three reads; the station's
// communication alarm after two reads without a reply.
AlarmLimits Limits() {
    AlarmLimits limits;
    limits.stations[kStation].commsAfter = 2;
    limits.stations[kStation].points[kPoint - 1] =
        PointLimits{.high = 3000, .hysteresis = 100, .delay = 3};
    // The simulator's point 1 has no sensor (FFFF), which the page shows as 00.00 and a record
    // as "-00.01": below this low of 5.00 either way, yet a missing sensor and never low.
    limits.stations[kStation].points[0] = PointLimits{.low = 500, .delay = 1};
    return limits;
}

// The simulator's recorder 21 on a pseudo-terminal, read over the real serial stack, every
// read published on the hub and judged by the evaluator.
class AlarmsOnTheLine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start(SimulatedLine::Stations({kStation}), &why)) << why.toStdString();
        line.engine.setEndOnWholeReply(true);
        hub.subscribe([this](const LiveValues& values) {
            for (const AlarmEvent& event : evaluator.evaluate(values).events) {
                heard << QLatin1String(event.kind == AlarmEvent::Kind::Raised ? "raised "
                                                                              : "cleared ") +
                             LimitKey(event.alarm.limit);
            }
        });
    }

    // One live read of all 20 points; the events it made, "" for none.
    QString read() {
        heard.clear();
        line.engine.submit([this] { live.read({kStation, 3, 0, 20}); });
        return heard.join(QStringLiteral("; "));
    }

    void pin(int hundredths) {
        ASSERT_TRUE(line.sim.command(
            QStringLiteral("set %1 %2 station %3").arg(kPoint - 1).arg(hundredths).arg(kStation)))
            << line.sim.why().toStdString();
    }

    SimulatedLine line;
    LiveValuesHub hub;
    LiveValuesRead live{line.engine, hub, kRecorder20};
    AlarmEvaluator evaluator{Limits()};
    QStringList heard;
};

TEST_F(AlarmsOnTheLine, AValueAboveTheHighRaisesAfterTheDelayAndClearsPastTheHysteresis) {
    pin(2500);
    EXPECT_EQ(read(), "raised noSensor");
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::Inside);
    pin(3100);
    EXPECT_EQ(read(), "");
    EXPECT_EQ(read(), "");
    EXPECT_EQ(read(), "raised high");
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::High);
    pin(2950);  // back below the high, not yet past the hysteresis
    EXPECT_EQ(read(), "");
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::High);
    pin(2900);
    EXPECT_EQ(read(), "cleared high");
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::Inside);
    // The point without a sensor shows that, from the first read on.
    EXPECT_EQ(evaluator.state(kStation, 1), PointState::NoSensor);
}

TEST_F(AlarmsOnTheLine, ASingleNoisyReadRaisesNothing) {
    pin(2500);
    EXPECT_EQ(read(), "raised noSensor");
    for (const int value : {3400, 2500, 3400, 3400, 2500}) {
        pin(value);
        EXPECT_EQ(read(), "") << value;
    }
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::Inside);
}

TEST_F(AlarmsOnTheLine, ASilentStationRaisesTheCommunicationAlarm) {
    pin(2500);
    EXPECT_EQ(read(), "raised noSensor");
    ASSERT_TRUE(line.sim.command(QStringLiteral("fault silent"))) << line.sim.why().toStdString();
    EXPECT_EQ(read(), "");
    EXPECT_EQ(read(), "raised comms");
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::Comms);
    ASSERT_TRUE(line.sim.command(QStringLiteral("fault off")));
    EXPECT_EQ(read(), "cleared comms");
    EXPECT_EQ(evaluator.state(kStation, kPoint), PointState::Inside);
}

// The records the recorder stored with point 4 at 25.00, four times at 31.00, then 25.00:
// one period outside, from record 2 to record 6; point 1's "-00.01" is no period below its
// low of 5.00 but one of a missing sensor, standing to the end.
TEST_F(AlarmsOnTheLine, StoredRecordsGiveTheirPeriodsOutside) {
    ASSERT_TRUE(line.sim.command(QStringLiteral("set 116 0 station 21")));  // no record of its own
    for (const int value : {2500, 3100, 3100, 3100, 3100, 2500}) {
        pin(value);
        ASSERT_TRUE(line.sim.command(QStringLiteral("record")));
    }
    std::vector<Record> records;
    line.engine.submit([&] {
        for (int number = 1; number <= 6; ++number) {
            const RequestOutcome outcome =
                ReadRecords(line.engine, {.station = kStation, .sensors = 20},
                            RecordLayout::StartRegister(number, 20));
            if (const auto record = Record::FromData(number, outcome.checked.data, 20))
                records.push_back(*record);
        }
    });
    ASSERT_EQ(records.size(), 6u);
    const std::vector<OutsidePeriod> periods = OutsidePeriods(records, kStation, Limits());
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].point, 1);
    EXPECT_EQ(periods[0].limit, AlarmLimit::NoSensor);
    EXPECT_TRUE(periods[0].open());
    EXPECT_EQ(periods[1].point, kPoint);
    EXPECT_EQ(periods[1].limit, AlarmLimit::High);
    EXPECT_EQ(periods[1].firstRecord, 2);
    EXPECT_EQ(periods[1].raisedRecord, 4);
    EXPECT_EQ(periods[1].clearedRecord, 6);
    EXPECT_EQ(periods[1].extreme, 3100);
}

}  // namespace
