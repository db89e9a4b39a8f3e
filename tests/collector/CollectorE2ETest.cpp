/*
 * These tests run a real collector process against simulated recorders and a real MQTT broker, and
 * judge it by the messages a subscriber receives, its log, its exit code and the files in its
 * state folder. The fixture supplies the broker, the temporary folder and the simulators that the
 * steps share. Where records are counted, the subscriber is confirmed before the collector starts,
 * so that no early message can pass it by. The usual end is terminate() followed by waitForEnd(),
 * which gives 0 for an orderly stop.
 */
#include "CollectorOnLines.h"
#include "CollectorProcess.h"
#include "ModbusMaster.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

namespace {

// One record fills 23 input registers, three for its date and time and twenty for its values, so
// record n starts at register (n - 1) * 23: record 1 at 0, record 2 at 23, record 32 at 713.
constexpr int kRecordRegisters = 23;

// Two separate lines and two different stations show that topic and payload are built from the
// line and station a value came from. The simulators start with no records, so only live values
// matter here.
TEST_F(CollectorOnLines, LiveValuesOfTwoStationsOnTwoLinesArriveRetainedWithTheirValues) {
    SimulatorProcess& first = simulator(QStringLiteral("a.pty"), {21}, 0);
    SimulatorProcess& second = simulator(QStringLiteral("b.pty"), {5}, 0);
    // Registers hold hundredths: 2500 must arrive as 25.0. The second station gets 65534, which as
    // a signed 16-bit number is -2 and must arrive as -0.02, so both signs are covered.
    ASSERT_TRUE(first.command(QStringLiteral("set 0 2500")));
    ASSERT_TRUE(second.command(QStringLiteral("set 0 65534")));
    const QString file = collectorFile(
        {Line(QStringLiteral("hall1"), first, {21}), Line(QStringLiteral("hall2"), second, {5})},
        {{"recordIntervalS", 0}});
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    // Subscribing after the start is harmless here: the broker hands over the retained live
    // message of each topic, and the wait below needs only one from each.
    MqttSubscriber live(QStringLiteral("test-live"), broker.port(),
                        QStringLiteral("recorder/+/+/live"));
    ASSERT_TRUE(live.waitSubscribed());
    // Waits for both topics, not for a number of messages, since one station may publish several
    // times before the other is heard.
    const auto both = [](const std::vector<MqttSubscriber::Message>& messages) {
        std::set<QString> topics;
        for (const auto& message : messages)
            topics.insert(message.topic);
        return topics.count("recorder/hall1/21/live") && topics.count("recorder/hall2/5/live");
    };
    ASSERT_TRUE(live.waitFor(both, 30000)) << collector.log().toStdString();
    // A later message overwrites an earlier one of the same topic, so the newest values of each
    // station are judged.
    std::map<QString, QJsonObject> last;
    for (const auto& message : live.messages())
        last[message.topic] = Json(message.payload);
    const QJsonObject a = last["recorder/hall1/21/live"];
    const QJsonObject b = last["recorder/hall2/5/live"];
    EXPECT_EQ(a["station"].toInt(), 21);
    EXPECT_EQ(b["station"].toInt(), 5);
    EXPECT_DOUBLE_EQ(a["values"].toArray()[0].toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(b["values"].toArray()[0].toDouble(), -0.02);
    EXPECT_EQ(a["values"].toArray().size(), 20);
    EXPECT_TRUE(a["missing"].toArray().isEmpty());
    // The time carries its offset from UTC.
    EXPECT_TRUE(QDateTime::fromString(a["time"].toString(), Qt::ISODateWithMs).isValid());
    // The date's own hyphens stand at positions 4 and 7, as in 2026-12-31, so a hyphen beyond
    // position 10 can only begin a negative offset.
    EXPECT_TRUE(a["time"].toString().endsWith('Z') || a["time"].toString().contains('+') ||
                a["time"].toString().lastIndexOf('-') > 10);

    // A subscriber that comes later gets the last values at once: they are retained.
    MqttSubscriber late(QStringLiteral("test-late"), broker.port(),
                        QStringLiteral("recorder/hall2/5/live"));
    ASSERT_TRUE(late.waitFor([](const auto& messages) { return !messages.empty(); }, 10000));
    // MQTT sets this flag on a message delivered because of a new subscription. One published
    // while the subscription already stood would arrive without it, so the flag shows that the
    // broker had kept the value.
    EXPECT_TRUE(late.messages().front().retained);

    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    // This subscriber comes after the collector has ended, so the offline state can reach it only
    // if the broker kept it.
    MqttSubscriber state(QStringLiteral("test-state"), broker.port(),
                         QStringLiteral("recorder/state"));
    ASSERT_TRUE(state.waitFor([](const auto& messages) { return !messages.empty(); }, 10000));
    EXPECT_EQ(Json(state.messages().back().payload)["state"].toString(), "offline");
}

TEST_F(CollectorOnLines, GatewayLinesOfBothKindsBringLiveValuesAndRecords) {
    SimulatorProcess& server = simulator(QStringLiteral("a.pty"), {21}, 5, {"--tcp", "0"});
    SimulatorProcess& gateway = simulator(QStringLiteral("b.pty"), {7}, 5, {"--mbtcp", "0"});
    // The simulators were started with port 0, so the real ports are known only now and must be
    // read before the device addresses below are built.
    ASSERT_GT(server.servedPort(QStringLiteral("tcp")), 0);
    ASSERT_GT(gateway.servedPort(QStringLiteral("mbtcp")), 0);
    // The filter has four levels, so it takes live and record messages of every station but
    // neither recorder/state nor a line's own state, which have fewer levels.
    MqttSubscriber all(QStringLiteral("test-all"), broker.port(), QStringLiteral("recorder/+/+/+"));
    ASSERT_TRUE(all.waitSubscribed());
    const QJsonObject rtu{
        {"name", "rtu"},
        {"device",
         QStringLiteral("tcp://127.0.0.1:%1").arg(server.servedPort(QStringLiteral("tcp")))},
        {"stations", QJsonArray{21}}};
    const QJsonObject mbap{
        {"name", "mbap"},
        {"device",
         QStringLiteral("mbtcp://127.0.0.1:%1").arg(gateway.servedPort(QStringLiteral("mbtcp")))},
        {"stations", QJsonArray{7}}};
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(collectorFile({rtu, mbap})));
    // Tallies messages by topic. It returns a map of its own, so the caller may use operator[] on
    // it, which gives 0 for a topic not heard yet.
    const auto counts = [](const std::vector<MqttSubscriber::Message>& messages) {
        std::map<QString, int> count;
        for (const auto& message : messages)
            ++count[message.topic];
        return count;
    };
    ASSERT_TRUE(all.waitFor(
        [&](const auto& m) {
            auto count = counts(m);
            return count["recorder/rtu/21/record"] >= 5 && count["recorder/mbap/7/record"] >= 5 &&
                   count["recorder/rtu/21/live"] >= 1 && count["recorder/mbap/7/live"] >= 1;
        },
        60000))
        << collector.log().toStdString();
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0);
    // Looks at every live message, not just the last one, so a point missing even once while
    // records were being downloaded fails the test. Record messages are passed over.
    for (const auto& message : all.messages()) {
        if (message.topic.endsWith("/live")) {
            EXPECT_TRUE(Json(message.payload)["missing"].toArray().isEmpty())
                << message.topic.toStdString();
        }
    }
}

// Thirty records come first and two more while the collector runs. If the second download started
// again from record 1, the final count would exceed 32.
TEST_F(CollectorOnLines, EachRecordIsPublishedOnceAndNewOnesFollow) {
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 30);
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(collectorFile({Line(QStringLiteral("hall1"), sim, {21})})));
    // The first thirty must be in before more are made; otherwise one download could take all 32
    // and nothing would be shown about continuing.
    ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 30; }, 60000))
        << collector.log().toStdString();
    // Two records more: the next download takes only those.
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 32; }, 60000))
        << collector.log().toStdString();
    collector.terminate();
    ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();

    const auto messages = records.messages();
    // The waits above accept more than enough messages, so the exact count is checked here, after
    // the collector has ended: a record published twice would make it 33.
    ASSERT_EQ(messages.size(), 32u);
    // Reads the same registers straight from the simulator to have something to compare with. The
    // collector has ended by now, so two masters do not share the line.
    ModbusMaster master(sim.linkPath(), 21);
    ASSERT_TRUE(master.isConnected());
    // Message n - 1 must carry number n, which checks the order of arrival as well as the
    // contents.
    for (int n = 1; n <= 32; ++n) {
        const QJsonObject record = Json(messages[size_t(n - 1)].payload);
        EXPECT_EQ(messages[size_t(n - 1)].topic, "recorder/hall1/21/record");
        EXPECT_EQ(record["number"].toInt(), n);
        EXPECT_EQ(record["station"].toInt(), 21);
        // Registers 0 to 2 of the block hold the date and time, the rest the values. BCD bytes
        // printed in base 16 show their decimal digits directly: byte 0x26 gives "26", where base
        // 10 would give "38".
        const auto registers = master.input((n - 1) * kRecordRegisters, kRecordRegisters);
        ASSERT_TRUE(registers.has_value());
        // The date as the export writes it, from the record's own BCD bytes: 26 12 31 → 2026-12-31.
        const QString date = QStringLiteral("20%1-%2-%3 %4:%5")
                                 .arg((*registers)[0] & 0xFF, 2, 16, QLatin1Char('0'))
                                 .arg((*registers)[1] >> 8, 2, 16, QLatin1Char('0'))
                                 .arg((*registers)[1] & 0xFF, 2, 16, QLatin1Char('0'))
                                 .arg((*registers)[2] >> 8, 2, 16, QLatin1Char('0'))
                                 .arg((*registers)[2] & 0xFF, 2, 16, QLatin1Char('0'));
        EXPECT_EQ(record["date"].toString(), date);
        // The values as numbers, as the live values are: a high byte above 30 is negative.
        EXPECT_EQ(record["format"].toInt(), 2);
        const QJsonArray values = record["values"].toArray();
        ASSERT_EQ(values.size(), 20);
        for (int p = 0; p < 20; ++p) {
            const int raw = (*registers)[size_t(3 + p)];
            // The high byte decides the sign: 12543 is 0x30FF and stays 125.43, while 65534 is
            // 0xFFFE, becomes -2 and so -0.02.
            const double expected = ((raw >> 8) > 0x30 ? raw - 65536 : raw) / 100.0;
            ASSERT_TRUE(values[p].isDouble()) << n << " " << p;
            EXPECT_DOUBLE_EQ(values[p].toDouble(), expected) << n << " " << p;
        }
    }
}

// Interrupts one download twice, first by taking the broker away and then by killing the
// collector. Repeated messages are allowed, so progress is counted in distinct records; a lost or
// misplaced record is not allowed.
TEST_F(CollectorOnLines, RecordsSurviveABrokerRestartAndACollectorKilledMidDownload) {
    constexpr int kRecords = 300;
    // At the line's own speed, so the download is still going when the broker goes.
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21, 22}, kRecords, {"--line-time"});
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    const QString file = collectorFile({Line(QStringLiteral("hall1"), sim, {21, 22})});
    auto collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(file));
    // Sixty of the 600 records show that the download is under way and still far from its end when
    // the broker stops.
    ASSERT_TRUE(records.waitFor([](const auto& m) { return Distinct(m) >= 60; }, 60000))
        << collector->log().toStdString();

    // The log line is awaited first, so that the check for waiting records below belongs to the
    // time without a broker.
    broker.stop();
    ASSERT_TRUE(collector->waitForLine(QStringLiteral("代理服务器断开")))
        << collector->log().toStdString();
    // Reading goes on meanwhile: the records read wait in the collector's folder.
    ASSERT_TRUE(WaitForWaitingRecords(folder.filePath(QStringLiteral("collector-state")), 30000));
    // The collector is neither restarted nor given new settings here; it has to find the broker
    // again by itself.
    ASSERT_TRUE(broker.start()) << broker.why().toStdString();
    ASSERT_TRUE(collector->waitForLine(QStringLiteral("已连接代理服务器"), 60000));
    // Half of the 600 records, so that the kill below still interrupts a download.
    ASSERT_TRUE(records.waitFor([](const auto& m) { return Distinct(m) >= 2 * 150; }, 120000))
        << collector->log().toStdString();

    // Unlike terminate(), a kill leaves the process no chance to save anything. The next one,
    // started with the same file, has only what was already in the state folder to go on from.
    collector->kill();
    collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(file));
    ASSERT_TRUE(records.waitFor([](const auto& m) { return Distinct(m) >= 2 * kRecords; }, 120000))
        << collector->log().toStdString();
    collector->terminate();
    ASSERT_EQ(collector->waitForEnd(), 0) << collector->log().toStdString();

    // After dropping repeats: every record of each station, in order.
    std::map<int, std::vector<int>> numbers;
    // Keeps the order in which each record first came, so comparing with 1 to 300 finds gaps and
    // wrong order alike. The size check afterwards rules out a third station.
    for (const auto& [station, number] : FirstArrivals(records.messages()))
        numbers[station].push_back(number);
    std::vector<int> all(kRecords);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(numbers[21], all);
    EXPECT_EQ(numbers[22], all);
    EXPECT_EQ(numbers.size(), 2u);
}

// The bound is 5 and the recorder holds 20, so the collector has to stop reading at the bound and,
// once the broker is back, go on to the remaining 15.
TEST_F(CollectorOnLines, WhileTheBrokerIsAwayRecordsWaitOnDiskUpToTheBoundAndThenAllArrive) {
    constexpr int kRecords = 20;
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, kRecords);
    // The subscriber's session is kept by the broker across its restart.
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    // The broker goes before the collector starts, so nothing can be delivered and whatever is
    // read has to wait on disk.
    broker.stop();
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(
        collectorFile({Line(QStringLiteral("hall1"), sim, {21})}, {{"maxWaitingRecords", 5}})));
    ASSERT_TRUE(collector.waitForLine(QStringLiteral("上限"))) << collector.log().toStdString();
    // The records the line handed over reach the disk a moment after it said so.
    EXPECT_TRUE(WaitForWaitingRecords(folder.filePath(QStringLiteral("collector-state")), 30000));
    int waiting = 0;
    const QDir station(folder.filePath(QStringLiteral("collector-state/hall1-21")));
    // A file holds an array that may have several records, so the array sizes are added up instead
    // of counting files.
    for (const QString& name : station.entryList({"records-*.json"}, QDir::Files)) {
        QFile file(station.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        waiting += int(QJsonDocument::fromJson(file.readAll()).array().size());
    }
    // Exactly the bound: more would mean that it is not kept, fewer that records were dropped or
    // never reached the disk.
    EXPECT_EQ(waiting, 5);

    ASSERT_TRUE(broker.start()) << broker.why().toStdString();
    ASSERT_TRUE(
        records.waitFor([](const auto& m) { return Distinct(m) >= size_t(kRecords); }, 120000))
        << collector.log().toStdString();
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0);
    std::vector<std::pair<int, int>> expected;
    for (int n = 1; n <= kRecords; ++n)
        expected.push_back({21, n});
    // Besides being complete, the list must be in order: the five that waited on disk come before
    // those read later.
    EXPECT_EQ(FirstArrivals(records.messages()), expected);
}

// Only three records follow the clear where ten had been read, so the recorder's count has fallen.
// The old ten stay in series 0 and the new ones count from 1 in series 1.
TEST_F(CollectorOnLines, ClearedRecorderIsSaidAndItsNewRecordsComeFromNumberOneInTheNextSeries) {
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 10);
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    const QString file = collectorFile({Line(QStringLiteral("hall1"), sim, {21})});
    {
        // The block ends this collector before the master below opens the same line, and the
        // master's own block closes it again before the second collector starts.
        CollectorProcess collector;
        ASSERT_TRUE(collector.start(file));
        ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 10; }, 60000))
            << collector.log().toStdString();
        collector.terminate();
        ASSERT_EQ(collector.waitForEnd(), 0);
    }
    {
        // "清条数" as the window sends it: register 0079 := 0, then coil 3.
        ModbusMaster master(sim.linkPath(), 21);
        ASSERT_TRUE(master.isConnected());
        ASSERT_TRUE(master.write(0x79, std::vector<std::uint16_t>{0}));
        ASSERT_TRUE(master.coil(3));
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(sim.command(QStringLiteral("record")));
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    const auto inSeries = [](const std::vector<MqttSubscriber::Message>& messages) {
        // A set of (series, number) pairs drops repeats and order; this test asks only which
        // records arrived. The series is needed because numbers 1 to 3 occur twice.
        std::set<std::pair<int, int>> seen;
        for (const auto& message : messages) {
            const QJsonObject record = Json(message.payload);
            seen.insert({record["series"].toInt(), record["number"].toInt()});
        }
        return seen;
    };
    // Ten old pairs and three new ones make 13 distinct pairs.
    ASSERT_TRUE(records.waitFor([&](const auto& m) { return inSeries(m).size() >= 13; }, 60000))
        << collector.log().toStdString();
    EXPECT_TRUE(collector.log().contains(QStringLiteral("记录已被清除")))
        << collector.log().toStdString();
    std::set<std::pair<int, int>> expected;
    for (int n = 1; n <= 10; ++n)
        expected.insert({0, n});
    for (int n = 1; n <= 3; ++n)
        expected.insert({1, n});
    EXPECT_EQ(inSeries(records.messages()), expected);
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0);
}

// Runs the collector twice against a broker that demands a password, and checks that neither log
// shows the password used.
TEST_F(CollectorOnLines, WrongPasswordIsRefusedWithAClearLineAndTheRightOneConnects) {
    const QString passwords = folder.filePath(QStringLiteral("broker.passwd"));
    // The password file must be there before the guarded broker starts, since that broker's
    // settings name it.
    ASSERT_TRUE(broker.makePasswordFile(passwords, QStringLiteral("collector"),
                                        QStringLiteral("right-one")))
        << broker.why().toStdString();
    broker.stop();
    MosquittoBroker guarded(folder.path(), {QStringLiteral("allow_anonymous false"),
                                            QStringLiteral("password_file %1").arg(passwords)});
    ASSERT_TRUE(guarded.start()) << guarded.why().toStdString();
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 0);

    // Writes the password and the settings anew and starts a collector with them. Both runs use
    // the same two files, so the first must have ended before the second call. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    const auto run = [&](const QByteArray& password) {
        folder.write(QStringLiteral("broker.pass"), password + "\n");
        // The collector refuses a password file that others can read, which would end both runs
        // for the wrong reason.
        QFile::setPermissions(folder.filePath(QStringLiteral("broker.pass")),
                              QFile::ReadOwner | QFile::WriteOwner);
        QJsonObject brokerObject{{"host", "127.0.0.1"},
                                 {"port", guarded.port()},
                                 {"user", "collector"},
                                 {"passwordFile", "broker.pass"}};
        folder.write(QStringLiteral("collector.json"),
                     QJsonDocument(QJsonObject{{"lines", QJsonArray{Line("hall1", sim, {21})}},
                                               {"broker", brokerObject}})
                         .toJson());
        auto collector = std::make_unique<CollectorProcess>();
        EXPECT_TRUE(collector->start(folder.filePath(QStringLiteral("collector.json"))));
        return collector;
    };

    auto wrong = run("wrong-one");
    // No terminate() here: a refused login must end the collector by itself with code 1, not leave
    // it trying again.
    EXPECT_EQ(wrong->waitForEnd(), 1);
    const QString log = wrong->log();
    EXPECT_TRUE(log.contains(QStringLiteral("拒绝连接"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("用户名或密码不对"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("wrong-one"))) << log.toStdString();

    auto right = run("right-one");
    EXPECT_TRUE(right->waitForLine(QStringLiteral("已连接代理服务器")))
        << right->log().toStdString();
    right->terminate();
    EXPECT_EQ(right->waitForEnd(), 0);
    EXPECT_FALSE(right->log().contains(QStringLiteral("right-one")));
}

}  // namespace
