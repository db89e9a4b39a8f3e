// The collector's alarm topics as a subscriber on a real mosquitto sees them, the simulator's
// values set point by point from its standard input.
#include "CollectorOnLines.h"
#include "CollectorProcess.h"
#include "LimitsFile.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

constexpr int kStation = 21;
constexpr int kPoint = 4;

using Messages = std::vector<MqttSubscriber::Message>;

// Point 4: high 30.00, hysteresis 1.00, raised after three reads (records: two); point 1,
// whose sensor the simulator lacks, low 5.00; the comms alarm after three silent reads.
AlarmLimits Limits(int delay = 3) {
    AlarmLimits limits;
    for (int station : {kStation, 23}) {
        StationLimits& limitsOf = limits.stations[station];
        limitsOf.commsAfter = 3;
        limitsOf.points[kPoint - 1] = PointLimits{.high = 3000, .hysteresis = 100, .delay = delay};
        limitsOf.points[0] = PointLimits{.low = 500, .delay = 1};
    }
    return limits;
}

bool Topic(const MqttSubscriber::Message& m, const QString& tail, int station = kStation) {
    return m.topic == QStringLiteral("recorder/hall1/%1/%2").arg(station).arg(tail);
}

QString PointTopic(int point) {
    return QStringLiteral("alarm/%1").arg(point);
}

// "raised high", "cleared", "cleared comms" of every message on the topic, in order.
QStringList States(const Messages& messages, const QString& tail, int station = kStation) {
    QStringList states;
    for (const auto& m : messages) {
        if (!Topic(m, tail, station)) continue;
        const QJsonObject payload = QJsonDocument::fromJson(m.payload).object();
        QString state = payload["state"].toString();
        if (payload.contains("limit")) state += ' ' + payload["limit"].toString();
        states << state;
    }
    return states;
}

// Live messages of the station whose point 4 holds value.
int LiveWith(const Messages& messages, double value) {
    int count = 0;
    for (const auto& m : messages)
        if (Topic(m, "live") &&
            QJsonDocument::fromJson(m.payload).object()["values"][kPoint - 1].toDouble() == value)
            ++count;
    return count;
}

class CollectorAlarmsOnLines : public CollectorOnLines {
protected:
    void SetUp() override {
        CollectorOnLines::SetUp();
        writeLimits(Limits());
    }
    void writeLimits(const AlarmLimits& limits) {
        folder.write(QStringLiteral("limits.json"), LimitsFile::Text(limits));
    }
    QString file(const SimulatorProcess& sim, const QList<int>& stations = {kStation},
                 int recordIntervalS = 3600) {
        return collectorFile({Line(QStringLiteral("hall1"), sim, stations)},
                             {{"limits", "limits.json"},
                              {"liveIntervalMs", 300},
                              {"recordIntervalS", recordIntervalS}});
    }
    static bool Pin(SimulatorProcess& sim, int hundredths) {
        return sim.command(QStringLiteral("set %1 %2").arg(kPoint - 1).arg(hundredths));
    }
    // Waits until the topic's states are these.
    static bool WaitForStates(MqttSubscriber& subscriber, const QString& tail,
                              const QStringList& states, int station = kStation) {
        return subscriber.waitFor(
            [&](const Messages& m) { return States(m, tail, station) == states; }, 30000);
    }
};

TEST_F(CollectorAlarmsOnLines, AHighRaisesAfterItsDelayClearsPastTheHysteresisAndANoisyReadNot) {
    // Six reads to raise: the noise below lasts one or two reads, and a machine that stalls the
    // test for a second still leaves it short of the delay.
    constexpr int kDelay = 6;
    writeLimits(Limits(kDelay));
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {kStation}, 0);
    ASSERT_TRUE(Pin(sim, 2500));
    MqttSubscriber all(QStringLiteral("test-all"), broker.port(), QStringLiteral("recorder/#"));
    ASSERT_TRUE(all.waitSubscribed());
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file(sim)));
    ASSERT_TRUE(WaitForStates(all, PointTopic(kPoint), {"cleared"}))
        << collector.log().toStdString();
    // A missing sensor is a state of its own, never a value below the low.
    EXPECT_EQ(States(all.messages(), PointTopic(1)), QStringList{"raised noSensor"});
    EXPECT_EQ(States(all.messages(), PointTopic(0)), QStringList{"cleared comms"});

    // One read (two at most) at 31.00, fewer than the six that raise.
    ASSERT_TRUE(Pin(sim, 3100));
    ASSERT_TRUE(all.waitFor([](const Messages& m) { return LiveWith(m, 31.0) >= 1; }, 30000));
    ASSERT_TRUE(Pin(sim, 2500));
    const int noisy = LiveWith(all.messages(), 31.0);
    // As many reads after the noise as would have raised it.
    const int quiet = LiveWith(all.messages(), 25.0) + kDelay;
    ASSERT_TRUE(
        all.waitFor([quiet](const Messages& m) { return LiveWith(m, 25.0) >= quiet; }, 30000));
    EXPECT_LT(noisy, kDelay);
    EXPECT_EQ(States(all.messages(), PointTopic(kPoint)), QStringList{"cleared"});

    ASSERT_TRUE(Pin(sim, 3100));
    ASSERT_TRUE(WaitForStates(all, PointTopic(kPoint), {"cleared", "raised high"}))
        << collector.log().toStdString();
    EXPECT_GE(LiveWith(all.messages(), 31.0), noisy + kDelay);
    // Back below the high but not past the hysteresis: still raised.
    ASSERT_TRUE(Pin(sim, 2950));
    ASSERT_TRUE(all.waitFor([](const Messages& m) { return LiveWith(m, 29.5) >= 3; }, 30000));
    EXPECT_EQ(States(all.messages(), PointTopic(kPoint)), (QStringList{"cleared", "raised high"}));
    ASSERT_TRUE(Pin(sim, 2850));
    ASSERT_TRUE(WaitForStates(all, PointTopic(kPoint), {"cleared", "raised high", "cleared high"}))
        << collector.log().toStdString();
    ASSERT_TRUE(WaitForStates(all, "alarms", {"raised noSensor", "raised high", "cleared high"}));

    const Messages messages = all.messages();
    const auto raised = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
        return Topic(m, "alarms") && m.payload.contains("\"high\"");
    });
    const QJsonObject event = QJsonDocument::fromJson(raised->payload).object();
    EXPECT_EQ(event["point"].toInt(), kPoint);
    EXPECT_EQ(event["limitValue"].toDouble(), 30.0);
    EXPECT_EQ(event["value"].toDouble(), 31.0);
    EXPECT_EQ(event["source"].toString(), "live");
    EXPECT_TRUE(event["outsideSince"].toString() <= event["since"].toString());

    // A subscriber that comes later finds each point's state kept, and no event.
    MqttSubscriber later(QStringLiteral("test-later"), broker.port(),
                         QStringLiteral("recorder/+/+/alarm/+"));
    ASSERT_TRUE(later.waitSubscribed());
    ASSERT_TRUE(later.waitFor([](const Messages& m) { return m.size() >= 3; }, 10000));
    for (const auto& m : later.messages())
        EXPECT_TRUE(m.retained) << m.topic.toStdString();
    EXPECT_EQ(States(later.messages(), PointTopic(kPoint)), QStringList{"cleared high"});
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    EXPECT_TRUE(collector.log().contains(QStringLiteral("测点 4 报警：超上限 30.00")))
        << collector.log().toStdString();
}

TEST_F(CollectorAlarmsOnLines, ASilentStationRaisesItsCommsAlarmAndClearsItWhenItAnswers) {
    // Station 23 is on the line but nobody answers for it.
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {kStation}, 0);
    MqttSubscriber all(QStringLiteral("test-all"), broker.port(),
                       QStringLiteral("recorder/+/+/alarm/+"));
    ASSERT_TRUE(all.waitSubscribed());
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file(sim, {kStation, 23})));
    ASSERT_TRUE(WaitForStates(all, PointTopic(0), {"raised comms"}, 23))
        << collector.log().toStdString();
    ASSERT_TRUE(WaitForStates(all, PointTopic(0), {"cleared comms"}));
    // The points of a station never heard show nothing.
    EXPECT_TRUE(States(all.messages(), PointTopic(kPoint), 23).isEmpty());

    ASSERT_TRUE(sim.command(QStringLiteral("fault silent")));
    ASSERT_TRUE(WaitForStates(all, PointTopic(0), {"cleared comms", "raised comms"}));
    const QStringList before = States(all.messages(), PointTopic(kPoint));
    ASSERT_TRUE(sim.command(QStringLiteral("fault off")));
    ASSERT_TRUE(
        WaitForStates(all, PointTopic(0), {"cleared comms", "raised comms", "cleared comms"}));
    // The silence did not clear or raise a point.
    EXPECT_EQ(States(all.messages(), PointTopic(kPoint)), before);
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
}

TEST_F(CollectorAlarmsOnLines, ARaisedStateStaysTrueAcrossACollectorAndABrokerRestart) {
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {kStation}, 0);
    ASSERT_TRUE(Pin(sim, 3100));
    MqttSubscriber all(QStringLiteral("test-all"), broker.port(), QStringLiteral("recorder/#"));
    ASSERT_TRUE(all.waitSubscribed());
    const QString collectorFile = file(sim);
    auto collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(collectorFile));
    ASSERT_TRUE(WaitForStates(all, PointTopic(kPoint), {"raised high"}))
        << collector->log().toStdString();
    collector->terminate();
    ASSERT_EQ(collector->waitForEnd(), 0) << collector->log().toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("collector-state/alarms-hall1.json")));

    // Started again, it says what it found before any read tells.
    collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(collectorFile));
    ASSERT_TRUE(WaitForStates(all, PointTopic(kPoint), {"raised high", "raised high"}))
        << collector->log().toStdString();
    const int reads = LiveWith(all.messages(), 31.0);
    ASSERT_TRUE(
        all.waitFor([&](const Messages& m) { return LiveWith(m, 31.0) >= reads + 3; }, 30000));

    broker.stop();
    ASSERT_TRUE(broker.start()) << broker.why().toStdString();
    ASSERT_TRUE(collector->waitForLine(QStringLiteral("代理服务器断开")));
    MqttSubscriber later(QStringLiteral("test-later"), broker.port(),
                         QStringLiteral("recorder/hall1/21/alarm/4"));
    ASSERT_TRUE(later.waitSubscribed());
    ASSERT_TRUE(later.waitFor([](const Messages& m) { return !m.empty(); }, 30000));
    EXPECT_EQ(States(later.messages(), PointTopic(kPoint)).first(), "raised high");
    EXPECT_TRUE(later.messages().front().retained);
    ASSERT_TRUE(
        all.waitFor([&](const Messages& m) { return LiveWith(m, 31.0) >= reads + 6; }, 30000));

    // No clear anywhere while the value stayed high; one raise of one alarm.
    for (const QString& state : States(all.messages(), PointTopic(kPoint)))
        EXPECT_EQ(state, "raised high");
    EXPECT_EQ(States(all.messages(), "alarms").count("raised high"), 1);
    ASSERT_TRUE(Pin(sim, 2850));
    ASSERT_TRUE(all.waitFor(
        [](const Messages& m) { return States(m, PointTopic(kPoint)).last() == "cleared high"; },
        30000));
    collector->terminate();
    EXPECT_EQ(collector->waitForEnd(), 0) << collector->log().toStdString();
}

TEST_F(CollectorAlarmsOnLines, RecordsRaiseEventsOfTheirOwnAndTheOneReadAgainCountsOnce) {
    writeLimits(Limits(2));
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {kStation}, 3);
    MqttSubscriber all(QStringLiteral("test-all"), broker.port(), QStringLiteral("recorder/#"));
    ASSERT_TRUE(all.waitSubscribed());
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file(sim, {kStation}, 1)));
    const auto recordCame = [&](int number) {
        return all.waitFor(
            [number](const Messages& m) {
                return std::any_of(m.begin(), m.end(), [number](const auto& one) {
                    return Topic(one, "record") &&
                           QJsonDocument::fromJson(one.payload).object()["number"].toInt() ==
                               number;
                });
            },
            30000);
    };
    const auto fromRecords = [](const Messages& messages) {
        QStringList events;
        for (const auto& m : messages) {
            const QJsonObject event = QJsonDocument::fromJson(m.payload).object();
            if (Topic(m, "alarms") && event["source"] == "record")
                events << QStringLiteral("%1 %2 %3")
                              .arg(event["state"].toString())
                              .arg(event["limit"].toString())
                              .arg(event["record"].toInt());
        }
        return events;
    };
    ASSERT_TRUE(recordCame(3)) << collector.log().toStdString();
    // Record 4 outside, record 5 inside: the round that reads 5 first reads 4 again, which
    // must not make two records outside.
    ASSERT_TRUE(Pin(sim, 3100));
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    ASSERT_TRUE(recordCame(4)) << collector.log().toStdString();
    ASSERT_TRUE(Pin(sim, 2500));
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    ASSERT_TRUE(recordCame(5)) << collector.log().toStdString();
    ASSERT_TRUE(Pin(sim, 3100));
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    ASSERT_TRUE(recordCame(7)) << collector.log().toStdString();
    ASSERT_TRUE(all.waitFor([&](const Messages& m) { return !fromRecords(m).isEmpty(); }, 30000));
    // The records' point 1 holds the missing sensor's -00.01 from the first record on.
    EXPECT_EQ(fromRecords(all.messages()), (QStringList{"raised noSensor 1", "raised high 7"}));
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
}

}  // namespace
