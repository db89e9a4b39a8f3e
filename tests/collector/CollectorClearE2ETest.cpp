#include "CollectorOnLines.h"
#include "CollectorProcess.h"
#include "ModbusMaster.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr int kRecordRegisters = 23;

/// Waits until the collector's acked.json of the station says number.
bool WaitForAcked(const QString& stationFolder, int number, int timeoutMs = 30000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile file(stationFolder + QStringLiteral("/acked.json"));
        if (file.open(QIODevice::ReadOnly) &&
            QJsonDocument::fromJson(file.readAll()).object()["number"].toInt() == number)
            return true;
        QThread::msleep(20);
    }
    return false;
}

/// How often each record was asked for, from the simulator's trace lines
/// ("request 21 15 04 00 CF 00 17 …": station 21, read 23 input registers from 0xCF, record 10).
std::map<int, int> RecordReads(const QStringList& trace) {
    std::map<int, int> reads;
    for (const QString& line : trace) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 6 || words[0] != QLatin1String("request") ||
            words[3] != QLatin1String("04"))
            continue;
        const int start = (words[4] + words[5]).toInt(nullptr, 16);
        ++reads[start / kRecordRegisters + 1];
    }
    return reads;
}

class CollectorAway : public CollectorOnLines {
protected:
    /// Collects the first records until the broker holds all of them, then stops.
    void collectAndStop(int records) {
        CollectorProcess collector;
        ASSERT_TRUE(collector.start(file));
        ASSERT_TRUE(WaitForAcked(stationFolder(), records)) << collector.log().toStdString();
        collector.terminate();
        ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    }

    QString stationFolder() const {
        return folder.filePath(QStringLiteral("collector-state/hall1-21"));
    }

    /// (series, number) of every record message, in arrival order.
    static std::vector<std::pair<int, int>> Published(
        const std::vector<MqttSubscriber::Message>& messages) {
        std::vector<std::pair<int, int>> published;
        for (const auto& message : messages) {
            const QJsonObject record = Json(message.payload);
            published.push_back({record["series"].toInt(), record["number"].toInt()});
        }
        return published;
    }

    QString file;
};

/// Series 0 of ten records as the first run read them, then series 1 of refilled records.
std::vector<std::pair<int, int>> OldThenNew(int refilled) {
    std::vector<std::pair<int, int>> expected;
    for (int n = 1; n <= 10; ++n)
        expected.push_back({0, n});
    for (int n = 1; n <= refilled; ++n)
        expected.push_back({1, n});
    return expected;
}

class CollectorAwayWhileCleared : public CollectorAway,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(CollectorAwayWhileCleared, RefilledRecordsStartTheNextSeriesFromRecordOne) {
    const int refilled = GetParam();
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 10);
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    file = collectorFile({Line(QStringLiteral("hall1"), sim, {21})});
    collectAndStop(10);
    {
        // "清条数" as the window sends it: register 0079 := 0, then coil 3.
        ModbusMaster master(sim.linkPath(), 21);
        ASSERT_TRUE(master.isConnected());
        ASSERT_TRUE(master.write(0x79, std::vector<std::uint16_t>{0}));
        ASSERT_TRUE(master.coil(3));
    }
    // Point 3 held where the old records never were, so each new record tells itself apart.
    ASSERT_TRUE(sim.command(QStringLiteral("set 2 1234")));
    for (int i = 0; i < refilled; ++i)
        ASSERT_TRUE(sim.command(QStringLiteral("record")));

    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    ASSERT_TRUE(
        records.waitFor([&](const auto& m) { return int(m.size()) >= 10 + refilled; }, 60000))
        << collector.log().toStdString();
    ASSERT_TRUE(WaitForAcked(stationFolder(), refilled)) << collector.log().toStdString();
    collector.terminate();
    ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    EXPECT_TRUE(collector.log().contains(QStringLiteral("记录已被清除")))
        << collector.log().toStdString();

    // Each once, in order: the old series whole, then the new one from its first record.
    const auto messages = records.messages();
    EXPECT_EQ(Published(messages), OldThenNew(refilled));
    for (size_t i = 10; i < messages.size(); ++i)
        EXPECT_DOUBLE_EQ(Json(messages[i].payload)["values"].toArray()[2].toDouble(-1), 12.34)
            << messages[i].payload.constData();
}

// More records than were read, and exactly as many: the count alone cannot tell that one.
INSTANTIATE_TEST_SUITE_P(Refilled, CollectorAwayWhileCleared, ::testing::Values(12, 10),
                         [](const auto& info) {
                             return info.param == 10 ? std::string("ToTheCountRead")
                                                     : std::string("BeyondTheCountRead");
                         });

TEST_F(CollectorAway, RecorderReplacedWhileItsLineIsDownIsCheckedWhenTheLineReopens) {
    auto first = std::make_unique<SimulatorProcess>();
    const QString link = folder.filePath(QStringLiteral("a.pty"));
    ASSERT_TRUE(first->start(link, {"--records", "10", "--station", "21"}))
        << first->why().toStdString();
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    MqttSubscriber state(QStringLiteral("test-state"), broker.port(),
                         QStringLiteral("recorder/hall1/state"));
    ASSERT_TRUE(records.waitSubscribed());
    ASSERT_TRUE(state.waitSubscribed());
    file = collectorFile({Line(QStringLiteral("hall1"), *first, {21})});
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    ASSERT_TRUE(WaitForAcked(stationFolder(), 10)) << collector.log().toStdString();

    // The recorder goes, and one cleared and refilled to the same count comes in its place.
    first->stop();
    first.reset();
    ASSERT_TRUE(collector.waitForLine(QStringLiteral("已断开"))) << collector.log().toStdString();
    SimulatorProcess second;
    ASSERT_TRUE(second.start(link, {"--records", "0", "--station", "21"}))
        << second.why().toStdString();
    ASSERT_TRUE(second.command(QStringLiteral("set 2 1234")));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(second.command(QStringLiteral("record")));

    ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 20; }, 60000))
        << collector.log().toStdString();
    EXPECT_EQ(Published(records.messages()), OldThenNew(10));
    // Open again, and what went wrong while it was away is no longer its state.
    const QJsonObject last = Json(state.messages().back().payload);
    EXPECT_EQ(last["state"].toString(), "open");
    EXPECT_EQ(last["lastError"].toString(), "") << state.messages().back().payload.constData();
    collector.terminate();
    EXPECT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
}

struct GrowCase {
    const char* name;
    /// Simulator commands before the collector comes back.
    QStringList commands;
    /// How often record 10, the last one read, is asked for after the collector is back.
    int checkReads;
};

void PrintTo(const GrowCase& c, std::ostream* os) {
    *os << c.name;
}

class CollectorAwayWhileTheCountGrows : public CollectorAway,
                                        public ::testing::WithParamInterface<GrowCase> {};

TEST_P(CollectorAwayWhileTheCountGrows, ReadsOnInTheSameSeriesAfterOneCheck) {
    const GrowCase& c = GetParam();
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 10, {"--trace"});
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    file = collectorFile({Line(QStringLiteral("hall1"), sim, {21})});
    collectAndStop(10);
    // A command is answered after the trace lines before it: the first run's reads are out.
    ASSERT_TRUE(sim.command(QStringLiteral("normal")));
    sim.output();
    for (const QString& command : c.commands)
        ASSERT_TRUE(sim.command(command));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(sim.command(QStringLiteral("record")));

    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    ASSERT_TRUE(WaitForAcked(stationFolder(), 15, 60000)) << collector.log().toStdString();
    collector.terminate();
    ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    ASSERT_TRUE(sim.command(QStringLiteral("normal")));
    EXPECT_FALSE(collector.log().contains(QStringLiteral("记录已被清除")))
        << collector.log().toStdString();

    std::vector<std::pair<int, int>> expected;
    for (int n = 1; n <= 15; ++n)
        expected.push_back({0, n});
    EXPECT_EQ(Published(records.messages()), expected);
    const std::map<int, int> reads = RecordReads(sim.output());
    EXPECT_EQ(reads, (std::map<int, int>{
                         {10, c.checkReads}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Check, CollectorAwayWhileTheCountGrows,
    ::testing::Values(GrowCase{"Answered", {}, 1},
                      // Three silent tries are no clear: the next round asks again.
                      GrowCase{"SilentThrice", {QStringLiteral("recordfault 10 silent 3")}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
