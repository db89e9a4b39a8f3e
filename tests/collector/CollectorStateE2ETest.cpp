// The collector's state folder as a user's disk leaves it: full, or with a file damaged.
#include "CollectorOnLines.h"
#include "CollectorProcess.h"
#include "FullFileSystem.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

namespace {

/// Waits until the station folder's acked.json says number.
bool WaitForAcked(const QString& stationFolder, int number, int timeoutMs = 60000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile file(stationFolder + QStringLiteral("/acked.json"));
        // A missing, empty or half-written file does not end the wait: unparsable JSON yields
        // number 0, which matches none of the positions waited for here, and the next round opens
        // the file afresh.
        if (file.open(QIODevice::ReadOnly) &&
            QJsonDocument::fromJson(file.readAll()).object()["number"].toInt() == number)
            return true;
        QThread::msleep(20);
    }
    return false;
}

/// (series, number) of every record message, in arrival order.
std::vector<std::pair<int, int>> Published(const std::vector<MqttSubscriber::Message>& messages) {
    std::vector<std::pair<int, int>> published;
    for (const auto& message : messages) {
        const QJsonObject record = QJsonDocument::fromJson(message.payload).object();
        // A missing key reads as 0, so a record published without its number shows up as (0, 0)
        // and fails the comparison.
        published.push_back({record["series"].toInt(), record["number"].toInt()});
    }
    return published;
}

// Both ends are included: Series0(6, 8) gives (0,6), (0,7), (0,8).
std::vector<std::pair<int, int>> Series0(int first, int last) {
    std::vector<std::pair<int, int>> expected;
    for (int n = first; n <= last; ++n)
        expected.push_back({0, n});
    return expected;
}

// Takes one collector through a disk that fills up while the broker is away, then through recovery
// and a restart. The log may report the failure and the recovery once each, and all 120 records
// must arrive although only part of them could be stored. Skipped where the small file system
// cannot be set up.
TEST_F(CollectorOnLines, FullStateFolderHealsSaysSoTwiceAndLosesNoRecord) {
    FullFileSystem disk;
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    constexpr int kRecords = 120;
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, kRecords);
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    // With the broker down nothing is acknowledged, so collected records have to wait in the state
    // folder. The simulator's 120 records are already there to be downloaded.
    broker.stop();
    const QString state = disk.filePath(QStringLiteral("state"));
    const QString file =
        collectorFile({Line(QStringLiteral("hall1"), sim, {21})}, {{"stateFolder", state}});
    auto collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(file));
    // A batch on disk, then the disk full: the rest waits in memory.
    ASSERT_TRUE(WaitForWaitingRecords(state, 30000)) << collector->log().toStdString();
    disk.fill();
    ASSERT_TRUE(collector->waitForLine(QStringLiteral("没有写进")))
        << collector->log().toStdString();

    ASSERT_TRUE(broker.start()) << broker.why().toStdString();
    // Counts distinct records, since a record sent again after the reconnect must not stand in for
    // one that is still missing.
    ASSERT_TRUE(
        records.waitFor([](const auto& m) { return Distinct(m) >= size_t(kRecords); }, 120000))
        << collector->log().toStdString();
    // The acknowledged batch made room: the position is on disk, and the log says so.
    ASSERT_TRUE(WaitForAcked(state + QStringLiteral("/hall1-21"), kRecords))
        << collector->log().toStdString();
    ASSERT_TRUE(collector->waitForLine(QStringLiteral("采集目录又能写入了")))
        << collector->log().toStdString();
    // The collector has to end before the log is counted, so that no later line can change the
    // counts.
    collector->terminate();
    ASSERT_EQ(collector->waitForEnd(), 0) << collector->log().toStdString();
    const QString log = collector->log();
    EXPECT_EQ(log.count(QStringLiteral("采集目录恢复可写之前不再逐次报告")), 1)
        << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("采集目录又能写入了")), 1) << log.toStdString();

    // After a restart only what is new arrives.
    const size_t before = records.messages().size();
    // Adds record 121 while no collector runs; the next one must continue from the stored
    // position.
    ASSERT_TRUE(sim.command(QStringLiteral("record")));
    collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(file));
    // The subscriber still holds the first run's messages, so the wait is for the 121st distinct
    // record, not for the first message.
    ASSERT_TRUE(
        records.waitFor([&](const auto& m) { return Distinct(m) > size_t(kRecords); }, 60000))
        << collector->log().toStdString();
    collector->terminate();
    ASSERT_EQ(collector->waitForEnd(), 0) << collector->log().toStdString();
    const auto messages = records.messages();
    // Looks only at messages that came after the first collector ended. A single old record sent
    // again would add an entry and fail this.
    EXPECT_EQ(Published({messages.begin() + qsizetype(before), messages.end()}),
              Series0(kRecords + 1, kRecords + 1));
    std::vector<std::pair<int, int>> first;
    // Puts series 0 in place of the station, so that the pairs compare with Series0. This checks
    // the order over both runs as well: 1 to 121 without a gap.
    for (const auto& [station, number] : FirstArrivals(messages))
        first.push_back({0, number});
    EXPECT_EQ(first, Series0(1, kRecords + 1));
}

// Four collectors use one state folder in turn. The second starts while the first runs and must
// exit with 1; the third follows a regular end and the fourth a SIGKILL, and both must start.
TEST_F(CollectorOnLines, SecondCollectorOnTheSameStateFolderIsRefusedAndTheFirstGoesOn) {
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 3);
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    const QString file = collectorFile({Line(QStringLiteral("hall1"), sim, {21})});
    CollectorProcess first;
    ASSERT_TRUE(first.start(file));
    ASSERT_TRUE(first.waitForLine(QStringLiteral("已启动"))) << first.log().toStdString();
    CollectorProcess second;
    ASSERT_TRUE(second.start(file));
    EXPECT_EQ(second.waitForEnd(), 1);
    // The refusal has to name the process that holds the folder, hence the pid of the first
    // collector in the expected text.
    EXPECT_TRUE(
        second.log().contains(QStringLiteral("正由另一个采集服务使用（进程 %1）").arg(first.pid())))
        << second.log().toStdString();
    // All three records still arrive, so the refused start did not disturb the running collector.
    ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 3; }, 60000))
        << first.log().toStdString();
    first.terminate();
    ASSERT_EQ(first.waitForEnd(), 0) << first.log().toStdString();
    // Ended, it leaves the folder to the next.
    CollectorProcess third;
    ASSERT_TRUE(third.start(file));
    EXPECT_TRUE(third.waitForLine(QStringLiteral("已启动"))) << third.log().toStdString();
    // Returns only after the process is gone or 10 s have passed, so the fourth does not compete
    // with a third that is still ending.
    third.kill();
    // Killed, its lock is stale at once.
    CollectorProcess fourth;
    ASSERT_TRUE(fourth.start(file));
    EXPECT_TRUE(fourth.waitForLine(QStringLiteral("已启动"))) << fourth.log().toStdString();
    fourth.terminate();
    EXPECT_EQ(fourth.waitForEnd(), 0);
}

// Leaves behind the state of a finished run: position 5 on disk, no collector running, and the
// simulator still up to take further commands. A test can then alter the state folder and start a
// collector with the same file.
class CollectorWithAState : public CollectorOnLines {
protected:
    /// Collects the first five of the simulator's records, then stops.
    void collectFive() {
        sim = &simulator(QStringLiteral("a.pty"), {21}, 5);
        file = collectorFile({Line(QStringLiteral("hall1"), *sim, {21})});
        CollectorProcess collector;
        ASSERT_TRUE(collector.start(file));
        // Waits for the stored position, not just for arrivals; a stop before that could leave a
        // number below 5 for the tests to start from.
        ASSERT_TRUE(WaitForAcked(stationFolder(), 5)) << collector.log().toStdString();
        collector.terminate();
        ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    }
    QString stationFolder() const {
        // The collector file sets no stateFolder here, so the state lies in collector-state beside
        // it, in a folder named after line and station.
        return folder.filePath(QStringLiteral("collector-state/hall1-21"));
    }
    // Points into sims, which the fixture owns, so it is valid until the test ends. Null until
    // collectFive has run.
    SimulatorProcess* sim = nullptr;
    QString file;
};

TEST_F(CollectorWithAState, DamagedAckedFileStopsTheStartNamedAndLeftAsItIs) {
    // An ASSERT inside a helper leaves only that helper; this wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(collectFive());
    // All three are valid JSON but carry no "number": an array, an empty object and an object with
    // another key. Reading them as position 0 would be the silent mistake this guards against.
    for (const QByteArray& damaged :
         {QByteArray("[1,2]"), QByteArray("{}"), QByteArray(R"({"acked":1})")}) {
        folder.write(QStringLiteral("collector-state/hall1-21/acked.json"), damaged);
        CollectorProcess collector;
        ASSERT_TRUE(collector.start(file));
        EXPECT_EQ(collector.waitForEnd(), 1) << damaged.constData();
        EXPECT_TRUE(collector.log().contains(QStringLiteral("acked.json”已损坏")))
            << collector.log().toStdString();
        // The collector must not overwrite or reset the file, so its bytes are compared after the
        // exit.
        EXPECT_EQ(folder.read(QStringLiteral("collector-state/hall1-21/acked.json")), damaged);
    }
}

class CollectorWithADamagedBatch : public CollectorWithAState,
                                   public ::testing::WithParamInterface<const char*> {};

// Unlike a damaged position, a damaged batch does not stop the start: its records can be read from
// the recorder again. The collector names the file, leaves it in place and goes on from position
// 5.
TEST_P(CollectorWithADamagedBatch, IsNamedLeftAsItIsAndItsRecordsAreReadAgainFromTheRecorder) {
    ASSERT_NO_FATAL_FAILURE(collectFive());
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    // Subscribed after the first five were collected, so the list compared at the end covers the
    // second run.
    ASSERT_TRUE(records.waitSubscribed());
    // The simulator held records 1 to 5; these become 6, 7 and 8.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(sim->command(QStringLiteral("record")));
    const QString name = QStringLiteral("collector-state/hall1-21/records-000000009-0-6.json");
    // Written while no collector runs, so the next start finds it among its waiting batches.
    folder.write(name, GetParam());

    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 3; }, 60000))
        << collector.log().toStdString();
    // 5 acknowledged before plus 3 new ones gives position 8, although the damaged file is still
    // there.
    ASSERT_TRUE(WaitForAcked(stationFolder(), 8)) << collector.log().toStdString();
    collector.terminate();
    ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    EXPECT_TRUE(collector.log().contains(QStringLiteral("records-000000009-0-6.json”已损坏")))
        << collector.log().toStdString();
    EXPECT_EQ(folder.read(name), GetParam());
    // The records after the position, as the recorder holds them; none numbered 0.
    EXPECT_EQ(Published(records.messages()), Series0(6, 8));
}

// One shape is an object where a list of records belongs. The other is a proper list whose record
// lacks "number", which would be published as number 0 if the key were not checked.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CollectorWithADamagedBatch,
    ::testing::Values("{}",
                      // One changed byte in a key: "number" became "nvmber".
                      R"([{"series":0,"nvmber":6,"piece":" 5B 26 12 31 14 50 09 C4 09 C4 09 C4 )"
                      R"(09 C4 09 C4 09 C4 09 C4 09 C4 09 C4 09 C4 09 C4 09 C4 09 C4 09 C4 09 )"
                      R"(C4 09 C4 09 C4 09 C4 09 C4 09 C4"}])"),
    [](const auto& info) {
        // Names go by index, so a third value would need a name of its own: GoogleTest does not
        // accept duplicates.
        return info.index == 0 ? std::string("EmptyObject") : std::string("KeyMisspelt");
    });

}  // namespace
