// The collector keeping the records archive beside the broker: each record reaches both, each
// once, across a collector killed midway and a clear; on SQLite and on a PostgreSQL server.
#include "ArchiveConnection.h"
#include "ArchivePlace.h"
#include "CollectorOnLines.h"
#include "CollectorProcess.h"
#include "ModbusMaster.h"

#include <QSqlQuery>

#include <numeric>

namespace {

// Runs the collector program against a simulated recorder line, then compares what a subscriber
// got from the broker with what the archive holds. The engine under test comes in as the test
// parameter, and SetUp makes a place for its archive. The collector learns of that place through
// the "archive" key in its file, and numbers() and rows() open the same place to read it back.
// Each test subscribes before it starts a collector, and reads the archive only after the last
// collector has ended with code 0.
class CollectorArchiving : public CollectorOnLines,
                           public ::testing::WithParamInterface<ArchivePlace::Engine> {
protected:
    void SetUp() override {
        CollectorOnLines::SetUp();
        place = std::make_unique<ArchivePlace>(GetParam());
        // An engine that is not ready skips its tests instead of failing them. A skip in SetUp
        // also keeps the test body from running, so the bodies can rely on a ready place.
        if (!place->ready()) GTEST_SKIP() << place->whyNot().toStdString();
    }

    /// The collector file's "archive" key, inline.
    QJsonObject archiveKey() const {
        const ArchiveSettings settings = place->settings();
        if (settings.engine == ArchiveSettings::Engine::SQLite)
            return {{"archive", QJsonObject{{"sqlite", settings.sqliteFile}}}};
        return {{"archive",
                 QJsonObject{{"postgresql",
                              QJsonObject{{"host", settings.postgres.host},
                                          {"port", settings.postgres.port},
                                          {"database", settings.postgres.database},
                                          {"user", settings.postgres.user},
                                          {"passwordFile", settings.postgres.passwordFile}}}}}};
    }

    /// The archive's records of the recorder in one series, by number.
    std::vector<int> numbers(const QString& recorder, int series) {
        auto archive = place->open();
        if (!archive) return {};
        auto all = archive->records(recorder, 0, std::numeric_limits<qint64>::max());
        std::vector<int> found;
        // A failed read leaves the list empty, as a failed open does, so it fails the comparison
        // with OneTo.
        if (auto* records = std::get_if<std::vector<ArchivedRecord>>(&all))
            for (const ArchivedRecord& archived : *records)
                if (archived.series == series) found.push_back(archived.record.number);
        // Sorted so that the archive's order does not matter. Repeats stay in, so a record stored
        // twice in a series makes the list too long.
        std::sort(found.begin(), found.end());
        return found;
    }
    qint64 rows() {
        auto archive = place->open();
        if (!archive) return -1;
        QSqlQuery query = archive->connection().prepare("SELECT count(*) FROM records");
        // -1 tells a failed query from an empty table, which counts 0.
        if (archive->connection().run(query) || !query.next()) return -1;
        return query.value(0).toLongLong();
    }

    std::unique_ptr<ArchivePlace> place;
};

std::vector<int> OneTo(int last) {
    std::vector<int> all(static_cast<size_t>(last));
    std::iota(all.begin(), all.end(), 1);
    return all;
}

TEST_P(CollectorArchiving, EveryRecordReachesTheBrokerAndTheArchiveOnceAcrossAKill) {
    constexpr int kRecords = 150;
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21, 22}, kRecords, {"--line-time"});
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    const QString file = collectorFile({Line(QStringLiteral("hall1"), sim, {21, 22})}, archiveKey());
    auto collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(file));
    ASSERT_TRUE(collector->waitForLine(QStringLiteral("记录也存入档案"))) << collector->log().toStdString();
    // 60 of the 300 records expected from both stations, so the kill is meant to fall midway.
    ASSERT_TRUE(records.waitFor([](const auto& m) { return Distinct(m) >= 60; }, 60000))
        << collector->log().toStdString();
    // Killed with records sent and not acknowledged: they go again after the restart, to the
    // broker and to the archive, which takes a repeat as the record it holds.
    collector->kill();
    collector = std::make_unique<CollectorProcess>();
    ASSERT_TRUE(collector->start(file));
    ASSERT_TRUE(records.waitFor([](const auto& m) { return Distinct(m) >= 2 * kRecords; }, 120000))
        << collector->log().toStdString();
    // Messages at the broker do not tell how far the archive is, so the collector ends before the
    // archive is read.
    collector->terminate();
    ASSERT_EQ(collector->waitForEnd(), 0) << collector->log().toStdString();

    EXPECT_EQ(numbers(QStringLiteral("hall1-21"), 1), OneTo(kRecords));
    EXPECT_EQ(numbers(QStringLiteral("hall1-22"), 1), OneTo(kRecords));
    // Counts rows of every recorder and series, so it also catches a stray one that numbers()
    // would filter out.
    EXPECT_EQ(rows(), 2 * kRecords);
    EXPECT_EQ(Distinct(records.messages()), size_t(2 * kRecords));
}

TEST_P(CollectorArchiving, AClearTheCollectorSeesStartsTheArchivesNextSeries) {
    SimulatorProcess& sim = simulator(QStringLiteral("a.pty"), {21}, 10);
    MqttSubscriber records(QStringLiteral("test-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    ASSERT_TRUE(records.waitSubscribed());
    const QString file = collectorFile({Line(QStringLiteral("hall1"), sim, {21})}, archiveKey());
    {
        CollectorProcess collector;
        ASSERT_TRUE(collector.start(file));
        ASSERT_TRUE(records.waitFor([](const auto& m) { return Distinct(m) >= 10; }, 60000))
            << collector.log().toStdString();
        collector.terminate();
        ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    }
    {
        // The clear comes between two collector runs, and the block closes this master before the
        // second collector opens the same line.
        ModbusMaster master(sim.linkPath(), 21);
        ASSERT_TRUE(master.isConnected());
        ASSERT_TRUE(master.write(0x79, std::vector<std::uint16_t>{0}));
        ASSERT_TRUE(master.coil(3));
    }
    // Point 3 (counted from 0) at 12.34, so the new records hold this value although they take the
    // numbers 1 to 10 again.
    ASSERT_TRUE(sim.command(QStringLiteral("set 2 1234")));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(sim.command(QStringLiteral("record")));
    CollectorProcess collector;
    ASSERT_TRUE(collector.start(file));
    // Counts messages, not Distinct: ten from the first run and ten whose numbers repeat theirs.
    ASSERT_TRUE(records.waitFor([](const auto& m) { return m.size() >= 20; }, 60000))
        << collector.log().toStdString();
    collector.terminate();
    ASSERT_EQ(collector.waitForEnd(), 0) << collector.log().toStdString();
    EXPECT_EQ(numbers(QStringLiteral("hall1-21"), 1), OneTo(10));
    EXPECT_EQ(numbers(QStringLiteral("hall1-21"), 2), OneTo(10));
    EXPECT_EQ(rows(), 20);
}

// An engine added to ArchivePlace is tested only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Engine, CollectorArchiving,
                         testing::Values(ArchivePlace::Engine::SQLite,
                                         ArchivePlace::Engine::PostgreSQL),
                         EngineName());

}  // namespace
