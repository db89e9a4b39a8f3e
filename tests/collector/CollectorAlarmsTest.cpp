// The collector's alarms on a fake publisher: what each point shows the receivers, the events,
// the records judged once and apart from the live state, and what a restart takes up.
#include "AlarmKeys.h"
#include "CollectorAlarms.h"
#include "FakePublisher.h"
#include "TempProgramFolder.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kStation = 21;
constexpr int kPoint = 4;

// Point 4: high 30.00, hysteresis 1.00, raised after three reads; point 1 (no sensor in these
// reads) low 5.00; the communication alarm after two reads without a reply.
AlarmLimits Limits() {
    AlarmLimits limits;
    StationLimits& station = limits.stations[kStation];
    station.commsAfter = 2;
    station.points[kPoint - 1] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 3};
    station.points[0] = PointLimits{.low = 500, .delay = 1};
    return limits;
}

QString Word(const AlarmMessage& message) {
    QString word = message.state == AlarmMessage::State::Raised    ? QStringLiteral("raised")
                   : message.state == AlarmMessage::State::Cleared ? QStringLiteral("cleared")
                                                                   : QStringLiteral("unknown");
    if (message.limit) word += QLatin1Char(' ') + LimitKey(*message.limit);
    return word;
}

QStringList Words(const std::vector<FakePublisher::Sent>& sent, int point) {
    QStringList words;
    for (const FakePublisher::Sent& one : sent)
        if (one.message.point == point) words << Word(one.message);
    return words;
}

class CollectorAlarmsTest : public ::testing::Test {
protected:
    CollectorSettings Settings() const {
        CollectorSettings settings;
        settings.lines.push_back({.name = QStringLiteral("hall1"),
                                  .device = QStringLiteral("/dev/null"),
                                  .stations = {kStation}});
        settings.stateFolder = folder.path();
        settings.limitsFile = folder.filePath(QStringLiteral("limits.json"));
        settings.limits = Limits();
        settings.liveIntervalMs = 20;
        return settings;
    }

    void start() {
        alarms.reset();
        alarms = std::make_unique<CollectorAlarms>(Settings(), publisher,
                                                   [this](const QString& line) { log << line; });
        alarms->start();
    }

    // A live read of every point; point 1 without a sensor.
    void read(qint32 point4) {
        LiveValues values;
        values.station = kStation;
        values.time = next();
        values.asked = 20;
        values.came.set();
        values.noSensor.set(0);
        values.hundredths[kPoint - 1] = point4;
        alarms->live(0, values);
    }
    void silent() {
        LiveValues values;
        values.station = kStation;
        values.time = next();
        values.asked = 20;
        alarms->live(0, values);
    }
    void reads(qint32 point4, int times) {
        for (int k = 0; k < times; ++k)
            read(point4);
    }
    QDateTime next() { return QDateTime(QDate(2026, 3, 14), QTime(8, 0)).addSecs(++tick); }

    static CollectedRecord RecordOf(int number, std::uint16_t point4) {
        Record record;
        record.number = number;
        record.date = {0x26, 0x03, 0x14, 0x08, std::uint8_t(number)};
        record.values.assign(20, 2500);
        record.values[kPoint - 1] = point4;
        return {0, record};
    }

    TempProgramFolder folder;
    FakePublisher publisher;
    QStringList log;
    std::unique_ptr<CollectorAlarms> alarms;
    int tick = 0;
};

TEST_F(CollectorAlarmsTest, APointIsShownOnceAValueTellsAndAgainOnlyWhenItsStateChanges) {
    publisher.up = true;
    start();
    EXPECT_TRUE(publisher.states.empty());
    reads(2500, 3);
    // Inside, a missing sensor of its own kind (not below the low), the station heard.
    EXPECT_EQ(Words(publisher.states, kPoint), QStringList{"cleared"});
    EXPECT_EQ(Words(publisher.states, 1), QStringList{"raised noSensor"});
    EXPECT_EQ(Words(publisher.states, 0), QStringList{"cleared comms"});
    reads(3100, 2);
    EXPECT_EQ(Words(publisher.states, kPoint), QStringList{"cleared"});
    read(3100);
    reads(2950, 3);  // back below the high, not past the hysteresis
    EXPECT_EQ(Words(publisher.states, kPoint), (QStringList{"cleared", "raised high"}));
    read(2850);
    EXPECT_EQ(Words(publisher.states, kPoint),
              (QStringList{"cleared", "raised high", "cleared high"}));
    EXPECT_EQ(Words(publisher.events, kPoint), (QStringList{"raised high", "cleared high"}));
    EXPECT_EQ(Words(publisher.events, 1), QStringList{"raised noSensor"});
    const AlarmMessage& raised = publisher.events[1].message;
    EXPECT_EQ(raised.value, 3100);
    EXPECT_EQ(raised.limitValue, 3000);
    EXPECT_EQ(raised.record, 0);
}

TEST_F(CollectorAlarmsTest, RecordsAreJudgedOnceEachAndNeverTouchTheLiveState) {
    publisher.up = true;
    start();
    reads(3100, 3);
    ASSERT_EQ(Words(publisher.states, kPoint), QStringList{"raised high"});
    // Record 2 outside handed over twice, as a record read again would be: one read outside
    // so far, so record 3 makes two of the three that raise.
    alarms->records(0, kStation, {RecordOf(1, 2500), RecordOf(2, 3100)});
    alarms->records(0, kStation, {RecordOf(2, 3100), RecordOf(3, 3100)});
    EXPECT_EQ(Words(publisher.events, kPoint), QStringList{"raised high"});
    alarms->records(0, kStation, {RecordOf(4, 3100), RecordOf(5, 2500)});
    EXPECT_EQ(Words(publisher.events, kPoint),
              (QStringList{"raised high", "raised high", "cleared high"}));
    const AlarmMessage& fromRecord = publisher.events[2].message;
    EXPECT_EQ(fromRecord.record, 4);
    EXPECT_EQ(fromRecord.outsideSince, RecordOf(2, 0).record.dateTime());
    EXPECT_EQ(publisher.events[3].message.record, 5);
    // Record 5, inside, cleared the records' alarm; the live one stands.
    EXPECT_EQ(Words(publisher.states, kPoint), QStringList{"raised high"});
}

TEST_F(CollectorAlarmsTest, ARestartShowsTheAlarmsThatStoodAndClaimsNoClearItHasNotSeen) {
    publisher.up = true;
    start();
    reads(2500, 1);
    reads(3100, 3);
    const AlarmMessage before = publisher.states.back().message;
    ASSERT_EQ(Word(before), "raised high");
    publisher.states.clear();
    publisher.events.clear();

    start();
    // Found standing: the point and the missing sensor, as they were; the station not yet heard.
    EXPECT_EQ(Words(publisher.states, kPoint), QStringList{"raised high"});
    for (const FakePublisher::Sent& sent : publisher.states) {
        if (sent.message.point == kPoint) {
            EXPECT_EQ(sent.message.since, before.since);
        }
    }
    EXPECT_EQ(Words(publisher.states, 0), QStringList{});
    reads(2950, 3);
    EXPECT_EQ(Words(publisher.states, kPoint), QStringList{"raised high"});
    EXPECT_TRUE(Words(publisher.events, kPoint).isEmpty());
    read(2850);
    EXPECT_EQ(Words(publisher.states, kPoint), (QStringList{"raised high", "cleared high"}));
}

TEST_F(CollectorAlarmsTest, ADamagedStateFileIsNamedSetAsideAndEveryPointStartsUnknown) {
    folder.write(CollectorAlarms::LiveStateFile("hall1"), "{\"format\": 1");
    publisher.up = true;
    start();
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains(CollectorAlarms::LiveStateFile("hall1"))) << log[0].toStdString();
    // Set aside for a look, as the next raise writes the file anew.
    EXPECT_EQ(folder.read(CollectorAlarms::LiveStateFile("hall1") + ".damaged"), "{\"format\": 1");
    reads(2950, 2);  // in the band: an alarm from before could still stand
    EXPECT_TRUE(Words(publisher.states, kPoint).isEmpty());
}

TEST_F(CollectorAlarmsTest, ASilentStationRaisesItsCommsAlarmAndItsPointsKeepWhatTheyShowed) {
    publisher.up = true;
    start();
    reads(3100, 3);
    read(2800);
    silent();
    silent();
    EXPECT_EQ(Words(publisher.states, 0), (QStringList{"cleared comms", "raised comms"}));
    EXPECT_EQ(Words(publisher.events, 0), QStringList{"raised comms"});
    read(2500);
    EXPECT_EQ(Words(publisher.states, 0),
              (QStringList{"cleared comms", "raised comms", "cleared comms"}));
    // Still inside since its clear: nothing new to say.
    EXPECT_EQ(Words(publisher.states, kPoint), (QStringList{"raised high", "cleared high"}));
    EXPECT_EQ(Words(publisher.states, 1), QStringList{"raised noSensor"});

    // Restarted with the comms alarm standing: the points are unknown behind it, and a station
    // answering again with a value in the band clears the comms alarm and nothing else.
    silent();
    silent();
    publisher.states.clear();
    start();
    EXPECT_EQ(Words(publisher.states, 0), QStringList{"raised comms"});
    read(2950);
    EXPECT_EQ(Words(publisher.states, 0), (QStringList{"raised comms", "cleared comms"}));
    EXPECT_TRUE(Words(publisher.states, kPoint).isEmpty());
}

TEST_F(CollectorAlarmsTest, AClosedLineCountsEveryLiveIntervalAsAReadWithoutAReply) {
    publisher.up = true;
    start();
    read(2500);
    alarms->lineState(0, QStringLiteral("closed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Words(publisher.states, 0).size() == 2; }, 5000));
    EXPECT_EQ(Words(publisher.states, 0).last(), "raised comms");
    alarms->lineState(0, QStringLiteral("open"));
    read(2500);
    EXPECT_EQ(Words(publisher.states, 0).last(), "cleared comms");
}

TEST_F(CollectorAlarmsTest, EventsWaitForTheBrokerInOrderAndGoAgainWhenTheirDeliveryIsLost) {
    start();
    reads(2500, 1);
    reads(3100, 3);
    read(2800);
    EXPECT_TRUE(publisher.events.empty());
    EXPECT_TRUE(publisher.states.empty());
    publisher.connectNow();
    // Every state as it stands, then the events in the order they happened.
    EXPECT_EQ(Words(publisher.states, kPoint), QStringList{"cleared high"});
    EXPECT_EQ(Words(publisher.events, kPoint), (QStringList{"raised high", "cleared high"}));
    EXPECT_EQ(alarms->inFlight(), 3);
    publisher.lose();
    publisher.events.clear();
    publisher.connectNow();
    EXPECT_EQ(Words(publisher.events, kPoint), (QStringList{"raised high", "cleared high"}));
    publisher.deliverAll();
    EXPECT_EQ(alarms->inFlight(), 0);
    publisher.lose();
    publisher.events.clear();
    publisher.connectNow();
    EXPECT_TRUE(publisher.events.empty());
}

}  // namespace
