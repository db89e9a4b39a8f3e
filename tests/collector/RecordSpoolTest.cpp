/*
 * Tests how RecordSpool keeps collected records until they are acknowledged, and what survives a
 * restart. A test adds records, acknowledges some and compares waiting(), acked() and next();
 * opening a second spool on the same folder plays the restart. On disk the state is acked.json,
 * with the position and the last record's data, plus records-* files, one for a batch. Several
 * tests write these files themselves to set up a state that is hard to reach otherwise, such as a
 * gap or damage. The last two run on a small disk that can be filled.
 */
#include "FullFileSystem.h"
#include "RecordPieces.h"
#include "RecordSpool.h"
#include "StateFiles.h"
#include "TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Both ends are included. The bytes come from RecordOf(), so a record that was mixed up with
// another compares unequal.
std::vector<CollectedRecord> Records(int series, int first, int last) {
    std::vector<CollectedRecord> records;
    for (int n = first; n <= last; ++n)
        records.push_back({series, RecordOf(n)});
    return records;
}

std::vector<int> Numbers(const RecordSpool& spool) {
    std::vector<int> numbers;
    for (const auto& [position, record] : spool.waiting())
        numbers.push_back(record.record.number);
    return numbers;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// Common ground for the tests. open(), batches() and the helpers reach the folder through path(),
// so a derived class moves the spool to another disk by overriding that alone.
class Spool : public ::testing::Test {
protected:
    virtual QString path() const { return folder.filePath(QStringLiteral("line1-21")); }
    // The new object knows only what load() finds on disk, which is what makes a second call stand
    // for a restart.
    std::unique_ptr<RecordSpool> open() {
        auto spool = std::make_unique<RecordSpool>(path());
        QString why;
        EXPECT_TRUE(spool->load(&why)) << why.toStdString();
        return spool;
    }
    void add(RecordSpool& spool, int series, int first, int last) {
        QString why;
        // Write also has None, for nothing to write, so only Failed counts as an error here.
        EXPECT_NE(spool.add(Records(series, first, last), &why), RecordSpool::Write::Failed)
            << why.toStdString();
    }
    void ack(RecordSpool& spool, int series, int number) {
        QString why;
        EXPECT_NE(spool.acknowledge({series, number}, &why), RecordSpool::Write::Failed)
            << why.toStdString();
    }
    void ack(RecordSpool& spool, int series, int first, int last) {
        for (int n = first; n <= last; ++n)
            ack(spool, series, n);
    }
    QStringList batches() const {
        return QDir(path()).entryList({"records-*"}, QDir::Files, QDir::Name);
    }
    TempProgramFolder folder;
};

TEST_F(Spool, AcknowledgedPositionMovesOnlyOverRecordsAcknowledgedInOrder) {
    auto spool = open();
    add(*spool, 0, 1, 5);
    ack(*spool, 0, 2);
    ack(*spool, 0, 3);
    // 2 and 3 are remembered but cannot move the position past 1. Once 1 is acknowledged the
    // position goes from 0 to 3 in one step.
    EXPECT_EQ(spool->acked(), (RecordPosition{0, 0}));  // 1 is still out
    ack(*spool, 0, 1);
    EXPECT_EQ(spool->acked(), (RecordPosition{0, 3}));
    EXPECT_EQ(Numbers(*spool), (std::vector<int>{4, 5}));
    // Reading goes on after the highest record held, 5, and not after the acknowledged 3.
    EXPECT_EQ(spool->next(), (RecordPosition{0, 6}));
}

TEST_F(Spool, RestartSendsAgainWhatWasNotAcknowledgedAndReadsOnAfterIt) {
    {
        // The inner block destroys this spool before the second one opens the same folder.
        auto spool = open();
        add(*spool, 0, 1, 50);
        add(*spool, 0, 51, 80);
        // Ends ten records into the second batch. Its file has to stay for 61 to 80, so the
        // restart must leave out 51 to 60 by the position.
        ack(*spool, 0, 1, 60);
    }
    auto again = open();
    EXPECT_EQ(again->acked(), (RecordPosition{0, 60}));
    EXPECT_EQ(Numbers(*again), Range(61, 80));
    EXPECT_EQ(again->waiting().begin()->second.record, RecordOf(61));
    EXPECT_EQ(again->next(), (RecordPosition{0, 81}));
    // The first batch is wholly acknowledged: its file is gone.
    EXPECT_EQ(batches().size(), 1);
}

TEST_F(Spool, EverythingAcknowledgedLeavesOnlyThePositionWithTheLastRecordsData) {
    {
        auto spool = open();
        EXPECT_EQ(spool->lastRecord(), std::nullopt);
        add(*spool, 0, 1, 3);
        EXPECT_EQ(spool->lastRecord(), RecordOf(3));
        ack(*spool, 0, 1, 3);
        EXPECT_EQ(spool->lastRecord(), RecordOf(3));
    }
    // No batch file is left, so lastRecord() after the restart can only come from acked.json.
    EXPECT_EQ(QDir(path()).entryList(QDir::Files), QStringList{"acked.json"});
    auto again = open();
    EXPECT_TRUE(again->waiting().empty());
    EXPECT_EQ(again->next(), (RecordPosition{0, 4}));
    EXPECT_EQ(again->lastRecord(), RecordOf(3));
}

TEST_F(Spool, ClearedRecorderGoesOnWithTheNextSeriesFromRecordOne) {
    auto spool = open();
    add(*spool, 0, 1, 2);
    add(*spool, 1, 1, 2);
    ack(*spool, 0, 1, 2);
    // Positions compare by series first: {1, 1} comes after {0, 2}, although its number is
    // smaller.
    ack(*spool, 1, 1);
    EXPECT_EQ(spool->acked(), (RecordPosition{1, 1}));
    EXPECT_EQ(spool->next(), (RecordPosition{1, 3}));
}

TEST_F(Spool, RecordReadAgainWhileItWaitsIsKeptAndSentOnce) {
    auto spool = open();
    add(*spool, 0, 1, 4);
    // 3 and 4 come a second time; waiting() still holds one entry for each position.
    add(*spool, 0, 3, 6);
    EXPECT_EQ(Numbers(*spool), Range(1, 6));
    std::set<RecordPosition> handedOver;
    // nextToSend() passes over the positions in handedOver and returns null when nothing else
    // waits, which ends the loop.
    for (const CollectedRecord* record = spool->nextToSend(handedOver); record;
         record = spool->nextToSend(handedOver))
        handedOver.insert(record->position());
    EXPECT_EQ(handedOver.size(), 6u);
}

TEST_F(Spool, BatchThatCouldNotBeWrittenIsSentAndLeavesAGapThatARestartReadsAgain) {
    {
        auto spool = open();
        add(*spool, 0, 1, 2);
        // The folder is gone: the batch cannot be kept on disk.
        ASSERT_TRUE(QDir(path()).removeRecursively());
        QString why;
        // Failed tells only that the disk did not take the batch; 3 and 4 still wait in memory and
        // can be sent.
        EXPECT_EQ(spool->add(Records(0, 3, 4), &why), RecordSpool::Write::Failed);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(Numbers(*spool), Range(1, 4));
        ASSERT_TRUE(QDir().mkpath(path()));
        add(*spool, 0, 5, 6);
        // 3 and 4 went to disk with 5 and 6.
        EXPECT_EQ(batches().size(), 1);
        // None: the add() before has already written what was owed, so nothing is left to do.
        EXPECT_EQ(spool->retry(&why), RecordSpool::Write::None);
    }
    // 1 and 2 went with the folder: read again from the recorder.
    auto again = open();
    EXPECT_EQ(Numbers(*again), Range(3, 6));
    // Nothing was acknowledged and the records on disk begin at 3, so reading starts again at 1,
    // the start of the gap, and not at 7.
    EXPECT_EQ(again->next(), (RecordPosition{0, 1}));
}

TEST_F(Spool, RecordsAfterAGapDoNotMoveThePositionOverItUntilItIsReadAgain) {
    // As a full disk leaves it after a restart: 1 and 2 acknowledged, 3 to 5 never on disk.
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"),
                 StateFiles::AckedJson({{0, 2}, RecordOf(2)}));
    // The name ends in the series and the first record number of the batch: series 0, record 6.
    folder.write(QStringLiteral("line1-21/records-000000003-0-6.json"),
                 StateFiles::BatchJson(Records(0, 6, 8)));
    auto spool = open();
    // 3 is the first record missing after the position, so next() goes there although 6 to 8 are
    // held.
    EXPECT_EQ(spool->next(), (RecordPosition{0, 3}));
    // The record just before next(), not the highest one held.
    EXPECT_EQ(spool->lastRecord(), RecordOf(2));
    ack(*spool, 0, 6, 8);
    EXPECT_EQ(spool->acked(), (RecordPosition{0, 2}));
    // Acknowledged after the gap: not sent again.
    EXPECT_EQ(spool->nextToSend({}), nullptr);
    // Reading from the gap passes over 6 to 8 once more; they are already acknowledged.
    add(*spool, 0, 3, 8);
    EXPECT_EQ(spool->nextToSend({})->record.number, 3);
    ack(*spool, 0, 3, 5);
    // Only 3 to 5 were acknowledged in this round. The position still reaches 8, because the
    // earlier acknowledgements of 6 to 8 count as soon as the gap closes.
    EXPECT_EQ(spool->acked(), (RecordPosition{0, 8}));
    EXPECT_TRUE(spool->waiting().empty());
}

TEST_F(Spool, GapInASeriesTheRecorderClearedSinceIsPassedOver) {
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"),
                 StateFiles::AckedJson({{0, 2}, RecordOf(2)}));
    folder.write(QStringLiteral("line1-21/records-000000003-0-6.json"),
                 StateFiles::BatchJson(Records(0, 6, 8)));
    auto spool = open();
    // The recorder was cleared: 3 to 5 are gone, the new series starts.
    add(*spool, 1, 1, 2);
    ack(*spool, 0, 6, 8);
    ack(*spool, 1, 1, 2);
    EXPECT_EQ(spool->acked(), (RecordPosition{1, 2}));
    EXPECT_TRUE(spool->waiting().empty());
}

TEST_F(Spool, NewestSeriesWithoutItsFirstRecordsIsReadAgainFromItsStart) {
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"),
                 StateFiles::AckedJson({{0, 9}, RecordOf(9)}));
    // The batch starts at record 3 of series 1, so 1 and 2 of that series are missing. Here the
    // series is the newest, and its gap can still be read.
    folder.write(QStringLiteral("line1-21/records-000000003-1-3.json"),
                 StateFiles::BatchJson(Records(1, 3, 4)));
    auto spool = open();
    EXPECT_EQ(spool->next(), (RecordPosition{1, 1}));
    // Nothing comes before record 1 of a series, so there is no last record to compare with, not
    // even record 9 of series 0.
    EXPECT_EQ(spool->lastRecord(), std::nullopt);
}

TEST_F(Spool, StateFolderWithoutTheLastRecordsDataLoadsAndGoesOn) {
    // As the collector wrote it before it kept the data: the position alone, and a batch.
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"), R"({"number":7,"series":1})");
    // The batch spans the position: 6 and 7 are acknowledged already, and only 8 still waits.
    folder.write(QStringLiteral("line1-21/records-000000004-1-6.json"),
                 StateFiles::BatchJson(Records(1, 6, 8)));
    {
        auto spool = open();
        EXPECT_EQ(spool->acked(), (RecordPosition{1, 7}));
        EXPECT_EQ(spool->next(), (RecordPosition{1, 9}));
        EXPECT_EQ(spool->lastRecord(), RecordOf(8));
        // Writing the position now adds the data of record 8 to acked.json, and the next open()
        // finds it there.
        ack(*spool, 1, 8);
    }
    {
        auto spool = open();
        EXPECT_EQ(spool->next(), (RecordPosition{1, 9}));
        EXPECT_EQ(spool->lastRecord(), RecordOf(8));
    }
    // Only the position: the last record is not known, and no check can be made.
    folder.write(QStringLiteral("line1-21/acked.json"), R"({"number":8,"series":1})");
    auto spool = open();
    EXPECT_EQ(spool->next(), (RecordPosition{1, 9}));
    EXPECT_EQ(spool->lastRecord(), std::nullopt);
}

// Runs the test below once for each damaged text listed after it. A spool that started from a
// wrong position could skip records or send them twice, so load() has to refuse.
class DamagedAckedFile : public Spool, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedAckedFile, IsRefusedNamedAndLeftAsItIs) {
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"), GetParam());
    // Built directly, because open() expects load() to succeed.
    RecordSpool spool(path());
    QString why;
    EXPECT_FALSE(spool.load(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("acked.json"))) << why.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("line1-21/acked.json")), GetParam());
}

// Cut off, an array, no keys, a wrong key, and a misspelt one. In the last, series is fine but
// number is missing, which must not pass as 0.
INSTANTIATE_TEST_SUITE_P(Shapes, DamagedAckedFile,
                         ::testing::Values("{\"number\": 1", "[1,2]", "{}", R"({"acked":1})",
                                           R"({"series":0,"nvmber":3})"));

// Unlike a damaged acked.json, a damaged batch does not stop load(): open() succeeds and damaged()
// names the file.
class DamagedBatchFile : public Spool, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedBatchFile, IsNamedLeftAsItIsAndItsRecordsAreReadAgain) {
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"),
                 StateFiles::AckedJson({{0, 2}, RecordOf(2)}));
    const QString name = QStringLiteral("line1-21/records-000000007-0-3.json");
    folder.write(name, GetParam());
    {
        auto spool = open();
        ASSERT_EQ(spool->damaged().size(), 1);
        EXPECT_TRUE(spool->damaged().front().contains(QStringLiteral("records-000000007-0-3")))
            << spool->damaged().front().toStdString();
        EXPECT_TRUE(spool->waiting().empty());
        // Its records are read again from where the position stands.
        EXPECT_EQ(spool->next(), (RecordPosition{0, 3}));
        // What is read then goes to a file of its own, never over the damaged one.
        add(*spool, 0, 3, 4);
        // With 3 and 4 acknowledged their own file is deleted, so the damaged one is the only
        // batch left at the end.
        ack(*spool, 0, 3, 4);
    }
    EXPECT_EQ(folder.read(name), GetParam());
    EXPECT_EQ(batches(), QStringList{"records-000000007-0-3.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DamagedBatchFile,
    ::testing::Values("{}", "[1,2]", "[{\"series\": 0, \"number\": 3",
                      R"([{"series": 0, "nvmber": 3, "piece": " 5B 26 12 05 09 03"}])"));

/// The station's folder on a small file system of its own that can be filled.
class SpoolOnAFullDisk : public Spool {
protected:
    // A skip in SetUp() keeps the test body from running, so a machine that cannot provide the
    // small file system reports a skip and not a failure.
    void SetUp() override {
        if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    }
    QString path() const override { return disk.filePath(QStringLiteral("line1-21")); }
    FullFileSystem disk;
};

TEST_F(SpoolOnAFullDisk, AcknowledgingMakesRoomForThePositionAndLosesNoRecord) {
    auto spool = open();
    add(*spool, 0, 1, 50);
    add(*spool, 0, 51, 100);
    disk.fill();
    QString why;
    // Read while the disk is full: kept in memory, read again after a restart.
    EXPECT_EQ(spool->add(Records(0, 101, 110), &why), RecordSpool::Write::Failed);
    // 101 and not 111: the ten records held only in memory do not count as kept.
    EXPECT_EQ(spool->next(), (RecordPosition{0, 101}));
    EXPECT_EQ(Numbers(*spool), Range(1, 110));

    // Until the first batch is all acknowledged there is no room for the position; then its
    // file goes first, and the position is written.
    for (int n = 1; n < 50; ++n)
        spool->acknowledge({0, n}, &why);
    // Record 50 completes the first batch. Deleting its file frees the room that the position
    // needs, so this call can report Done; the results of the 49 calls before it are not checked.
    EXPECT_EQ(spool->acknowledge({0, 50}, &why), RecordSpool::Write::Done) << why.toStdString();
    // Reads the file itself, as the spool's own acked() would not show whether the position
    // reached the disk.
    const auto written = StateFiles::ParseAcked(disk.read(QStringLiteral("line1-21/acked.json")));
    ASSERT_TRUE(std::holds_alternative<StateFiles::Acked>(written));
    EXPECT_EQ(std::get<StateFiles::Acked>(written).position, (RecordPosition{0, 50}));
    // And the records kept in memory go to disk as soon as there is room.
    EXPECT_EQ(spool->retry(&why), RecordSpool::Write::Done) << why.toStdString();

    auto again = open();
    EXPECT_EQ(again->acked(), (RecordPosition{0, 50}));
    // Up to 110: the range would end at 100 if retry() had not written the records from memory.
    EXPECT_EQ(Numbers(*again), Range(51, 110));
    EXPECT_EQ(again->next(), (RecordPosition{0, 111}));
}

TEST_F(SpoolOnAFullDisk, PositionThatFindsNoRoomIsWrittenWithTheNextChangeThatDoes) {
    auto spool = open();
    // One batch for all three records, so acknowledging record 1 alone frees no file.
    add(*spool, 0, 1, 3);
    disk.fill();
    // Nothing to free: the last batch still waits for record 3.
    QString why;
    EXPECT_EQ(spool->acknowledge({0, 1}, &why), RecordSpool::Write::Failed);
    EXPECT_FALSE(why.isEmpty());
    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral(".filler"))));
    // Removing the filler made room, and retry() writes the position that failed before, without a
    // new acknowledgement.
    EXPECT_EQ(spool->retry(&why), RecordSpool::Write::Done) << why.toStdString();
    auto again = open();
    // Read back from disk: had the position been lost, record 1 would wait again.
    EXPECT_EQ(again->acked(), (RecordPosition{0, 1}));
    EXPECT_EQ(Numbers(*again), Range(2, 3));
}

}  // namespace
