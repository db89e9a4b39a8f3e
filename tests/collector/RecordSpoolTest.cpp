#include "RecordSpool.h"
#include "TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

std::vector<CollectedRecord> Records(int series, int first, int last) {
    std::vector<CollectedRecord> records;
    for (int n = first; n <= last; ++n)
        records.push_back({series, n, QStringLiteral(" 5B %1").arg(n)});
    return records;
}

std::vector<int> Numbers(const RecordSpool& spool) {
    std::vector<int> numbers;
    for (const CollectedRecord& record : spool.waiting())
        numbers.push_back(record.number);
    return numbers;
}

class Spool : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("line1-21")); }
    std::unique_ptr<RecordSpool> open() {
        auto spool = std::make_unique<RecordSpool>(path());
        QString why;
        EXPECT_TRUE(spool->load(&why)) << why.toStdString();
        return spool;
    }
    bool ack(RecordSpool& spool, int series, int number) {
        QString why;
        const bool ok = spool.acknowledge({series, number}, &why);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        return ok;
    }
    TempProgramFolder folder;
};

TEST_F(Spool, AcknowledgedPositionMovesOnlyOverRecordsAcknowledgedInOrder) {
    auto spool = open();
    QString why;
    ASSERT_TRUE(spool->add(Records(0, 1, 5), &why));
    ack(*spool, 0, 2);
    ack(*spool, 0, 3);
    EXPECT_EQ(spool->acked(), (RecordPosition{0, 0}));  // 1 is still out
    ack(*spool, 0, 1);
    EXPECT_EQ(spool->acked(), (RecordPosition{0, 3}));
    EXPECT_EQ(Numbers(*spool), (std::vector<int>{4, 5}));
    EXPECT_EQ(spool->next(), (RecordPosition{0, 6}));
}

TEST_F(Spool, RestartSendsAgainWhatWasNotAcknowledgedAndReadsOnAfterIt) {
    {
        auto spool = open();
        QString why;
        ASSERT_TRUE(spool->add(Records(0, 1, 50), &why));
        ASSERT_TRUE(spool->add(Records(0, 51, 80), &why));
        for (int n = 1; n <= 60; ++n)
            ack(*spool, 0, n);
    }
    auto again = open();
    EXPECT_EQ(again->acked(), (RecordPosition{0, 60}));
    std::vector<int> expected;
    for (int n = 61; n <= 80; ++n)
        expected.push_back(n);
    EXPECT_EQ(Numbers(*again), expected);
    EXPECT_EQ(again->waiting().front().piece, " 5B 61");
    EXPECT_EQ(again->next(), (RecordPosition{0, 81}));
    // The first batch is wholly acknowledged: its file is gone.
    EXPECT_EQ(QDir(path()).entryList({"records-*"}, QDir::Files).size(), 1);
}

TEST_F(Spool, EverythingAcknowledgedLeavesOnlyThePosition) {
    {
        auto spool = open();
        QString why;
        ASSERT_TRUE(spool->add(Records(0, 1, 3), &why));
        for (int n = 1; n <= 3; ++n)
            ack(*spool, 0, n);
    }
    EXPECT_EQ(QDir(path()).entryList(QDir::Files), QStringList{"acked.json"});
    auto again = open();
    EXPECT_TRUE(again->waiting().empty());
    EXPECT_EQ(again->next(), (RecordPosition{0, 4}));
}

TEST_F(Spool, ClearedRecorderGoesOnWithTheNextSeriesFromRecordOne) {
    auto spool = open();
    QString why;
    ASSERT_TRUE(spool->add(Records(0, 1, 2), &why));
    ASSERT_TRUE(spool->add(Records(1, 1, 2), &why));
    for (int n = 1; n <= 2; ++n)
        ack(*spool, 0, n);
    ack(*spool, 1, 1);
    EXPECT_EQ(spool->acked(), (RecordPosition{1, 1}));
    EXPECT_EQ(spool->next(), (RecordPosition{1, 3}));
}

TEST_F(Spool, BatchThatCouldNotBeWrittenIsSentButReadAgainAfterARestart) {
    auto spool = open();
    QString why;
    ASSERT_TRUE(spool->add(Records(0, 1, 2), &why));
    // The folder is gone: the batch cannot be kept on disk.
    ASSERT_TRUE(QDir(path()).removeRecursively());
    EXPECT_FALSE(spool->add(Records(0, 3, 4), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Numbers(*spool), (std::vector<int>{1, 2, 3, 4}));
    // Reading goes on after the gap only from the records kept on disk.
    EXPECT_EQ(spool->next(), (RecordPosition{0, 3}));
    EXPECT_EQ(spool->lastPiece(), " 5B 2");
}

TEST_F(Spool, LastRecordReadIsKeptWhileItWaitsAndAfterItIsAcknowledgedAcrossARestart) {
    {
        auto spool = open();
        EXPECT_EQ(spool->lastPiece(), "");
        QString why;
        ASSERT_TRUE(spool->add(Records(0, 1, 3), &why));
        EXPECT_EQ(spool->lastPiece(), " 5B 3");
        for (int n = 1; n <= 3; ++n)
            ack(*spool, 0, n);
        EXPECT_EQ(spool->lastPiece(), " 5B 3");
    }
    // Nothing waits any more: only acked.json knows the last record.
    auto again = open();
    EXPECT_EQ(again->next(), (RecordPosition{0, 4}));
    EXPECT_EQ(again->lastPiece(), " 5B 3");
}

TEST_F(Spool, StateFolderWithoutTheLastRecordsDataLoadsAndGoesOn) {
    // As the collector wrote it before it kept the data: the position alone, and a batch.
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"), R"({"number":7,"series":1})");
    folder.write(QStringLiteral("line1-21/records-000000004-1-6.json"),
                 R"([{"number":6,"piece":" 5B 6","series":1},)"
                 R"({"number":7,"piece":" 5B 7","series":1},)"
                 R"({"number":8,"piece":" 5B 8","series":1}])");
    {
        auto spool = open();
        EXPECT_EQ(spool->acked(), (RecordPosition{1, 7}));
        EXPECT_EQ(spool->next(), (RecordPosition{1, 9}));
        EXPECT_EQ(spool->lastPiece(), " 5B 8");
        ack(*spool, 1, 8);
    }
    {
        auto spool = open();
        EXPECT_EQ(spool->next(), (RecordPosition{1, 9}));
        EXPECT_EQ(spool->lastPiece(), " 5B 8");
    }
    // Only the position: the last record is not known, and no check can be made.
    folder.write(QStringLiteral("line1-21/acked.json"), R"({"number":8,"series":1})");
    auto spool = open();
    EXPECT_EQ(spool->next(), (RecordPosition{1, 9}));
    EXPECT_EQ(spool->lastPiece(), "");
}

TEST_F(Spool, DamagedFileIsNamedAndLeftAsItIs) {
    QDir().mkpath(path());
    folder.write(QStringLiteral("line1-21/acked.json"), "{\"number\": 1");
    RecordSpool spool(path());
    QString why;
    EXPECT_FALSE(spool.load(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("acked.json"))) << why.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("line1-21/acked.json")), "{\"number\": 1");
}

}  // namespace
