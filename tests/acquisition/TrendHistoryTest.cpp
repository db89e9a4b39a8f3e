/*
 * Pins down the store behind the trend curves: a ring of reads in time order, index 0 the oldest,
 * that overwrites from the old end once full. Each read holds twenty point values in hundredths,
 * with one mark for a value that was asked for and did not come and another for a point not asked.
 * Repeated silence of a station is folded into one gap, and memory is taken in blocks up to a
 * fixed bound.
 */
#include "LiveReads.h"
#include "TrendHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(TrendHistory, KeepsWhatCameAndMarksWhatWasAskedButDidNotCome) {
    TrendHistory history(8);
    // Asked for 5; points 1 and 3 came, 0, 2 and 4 did not (a short reply, say).
    history.add(LiveRead(1000, 2, 5, {{1, 2500}, {3, -2}}));
    ASSERT_EQ(history.size(), 1);
    const TrendRead& read = history.at(0);
    EXPECT_EQ(read.msecs, 1000);
    EXPECT_EQ(read.station, 2);
    EXPECT_EQ(read.hundredths[1], 2500);
    EXPECT_EQ(read.hundredths[3], -2);
    for (int point : {0, 2, 4})
        EXPECT_EQ(read.hundredths[size_t(point)], TrendRead::kMissing);
    // The two marks must stay apart: in the CSV a missing value still gets a line, a point not
    // asked gets none.
    for (int point = 5; point < 20; ++point) {
        EXPECT_EQ(read.hundredths[size_t(point)], TrendRead::kNotAsked) << point;
        EXPECT_FALSE(read.has(point));
    }
}

TEST(TrendHistory, ASilentReadIsAGapForEveryPointAsked) {
    TrendHistory history(8);
    history.add(LiveRead(1000, 4, 20, {}));
    for (int point = 0; point < 20; ++point) {
        EXPECT_EQ(history.at(0).hundredths[size_t(point)], TrendRead::kMissing) << point;
    }
}

TEST(TrendHistory, DropsTheOldestOnceFullAndNeverGrowsPastItsCapacity) {
    TrendHistory history(3);
    for (int i = 0; i < 10; ++i)
        history.add(LiveRead(1000 * i, 1 + i % 2, 1, {{0, 100}}));
    EXPECT_EQ(history.size(), 3);
    EXPECT_EQ(history.capacity(), 3);
    EXPECT_EQ(history.at(0).msecs, 7000);
    EXPECT_EQ(history.at(2).msecs, 9000);
    // Stations follow what is kept: 7000 and 9000 are station 2, 8000 station 1.
    EXPECT_EQ(history.stations(), (std::vector<int>{1, 2}));
    // The ring now holds 8000, 9000 and 10000; the next read pushes out 8000, the last one of
    // station 1, and the station leaves the list with it.
    history.add(LiveRead(10000, 2, 1, {}));
    history.add(LiveRead(11000, 2, 1, {{0, 200}}));
    EXPECT_EQ(history.stations(), (std::vector<int>{2}));
}

TEST(TrendHistory, AStationThatStaysSilentIsOneGapAndThePastStaysInTheRing) {
    TrendHistory history(8);
    for (int i = 0; i < 3; ++i)
        history.add(LiveRead(1000 * i, 1, 20, {{0, 100}}));
    // The device is away: the polling ticks on at every millisecond and nothing comes.
    for (int i = 0; i < 1000; ++i) {
        // The two stations take turns, so silence has to be tracked for each station: comparing
        // with the newest read alone would store all 2000 gaps and flush the three real reads out
        // of a ring of eight.
        history.add(LiveRead(3000 + i, 1, 20, {}));
        history.add(LiveRead(3000 + i, 2, 20, {}));
    }
    ASSERT_EQ(history.size(), 5);  // three reads, and one gap for each station
    EXPECT_EQ(history.at(0).msecs, 0);
    EXPECT_EQ(history.at(3).msecs, 3000);
    EXPECT_FALSE(history.at(3).has(0));
    EXPECT_EQ(history.at(4).station, 2);
    // Back again: the value, and a later silence is a gap of its own.
    history.add(LiveRead(5000, 1, 20, {{0, 150}}));
    history.add(LiveRead(6000, 1, 20, {}));
    history.add(LiveRead(6001, 1, 20, {}));
    ASSERT_EQ(history.size(), 7);
    EXPECT_EQ(history.at(5).hundredths[0], 150);
    EXPECT_EQ(history.at(6).msecs, 6000);
    // Clearing must also forget which stations were silent, or the next silent read would be
    // dropped as a repeat and the size stay 0.
    history.clear();
    history.add(LiveRead(7000, 1, 20, {}));
    EXPECT_EQ(history.size(), 1);
}

TEST(TrendHistory, HoldsADayOfReadsOfFourStationsAtOneASecondAndNoMore) {
    EXPECT_GE(TrendHistory::kDefaultCapacity, 24 * 3600 * 4);
    TrendHistory history;
    EXPECT_EQ(history.capacity(), TrendHistory::kDefaultCapacity);
    for (qsizetype i = 0; i < history.capacity(); ++i)
        history.add(LiveRead(i, 1, 20, {{0, 100}}));
    const qsizetype full = history.memoryBytes();
    EXPECT_LE(full, history.capacity() * qsizetype(sizeof(TrendRead)));
    // A full ring reuses its memory: 5000 more reads push out 0 to 4999 and the byte count stays
    // the same.
    for (int i = 0; i < 5000; ++i)
        history.add(LiveRead(history.capacity() + i, 1, 20, {{0, 100}}));
    EXPECT_EQ(history.memoryBytes(), full);
    EXPECT_EQ(history.size(), history.capacity());
    EXPECT_EQ(history.at(0).msecs, 5000);
}

TEST(TrendHistory, GrowsABlockAtATimeWithoutMovingAReadAndWrapsAcrossBlocks) {
    // A capacity that ends inside its second block: the last block is no longer than needed.
    const qsizetype capacity = TrendHistory::kBlockReads + 10;
    TrendHistory history(capacity);
    history.add(LiveRead(0, 1, 1, {{0, 0}}));
    const TrendRead* first = &history.at(0);
    EXPECT_EQ(history.memoryBytes(), TrendHistory::kBlockReads * qsizetype(sizeof(TrendRead)));
    for (qsizetype i = 1; i < capacity; ++i)
        history.add(LiveRead(i, 1, 1, {{0, 0}}));
    EXPECT_EQ(&history.at(0), first) << "a read kept is never copied elsewhere";
    // One full block and a second of just 10 reads.
    EXPECT_EQ(history.memoryBytes(), capacity * qsizetype(sizeof(TrendRead)));
    for (qsizetype i = capacity; i < capacity + 15; ++i)
        history.add(LiveRead(i, 1, 1, {{0, 0}}));
    EXPECT_EQ(history.memoryBytes(), capacity * qsizetype(sizeof(TrendRead)));
    ASSERT_EQ(history.size(), capacity);
    for (qsizetype i = 0; i < capacity; ++i)
        ASSERT_EQ(history.at(i).msecs, 15 + i) << i;
    EXPECT_EQ(history.lowerBound(capacity + 3), capacity - 15 + 3);
}

TEST(TrendHistory, KeepsTimeOrderWhenTheClockIsSetBack) {
    TrendHistory history(8);
    history.add(LiveRead(5000, 1, 1, {{0, 100}}));
    // A time before the last one kept is raised to it, so 3000 is stored as 5000. Times then never
    // fall along the index, which a lower bound needs to have a meaning.
    history.add(LiveRead(3000, 1, 1, {{0, 100}}));
    EXPECT_EQ(history.at(1).msecs, 5000);
}

TEST(TrendHistory, LowerBoundFindsTheFirstReadAtOrAfterATimeAcrossTheWrap) {
    TrendHistory history(4);
    for (int i = 0; i < 6; ++i)
        history.add(LiveRead(1000 * i, 1, 1, {{0, 100}}));  // keeps 2000..5000
    // Between two reads the later one is found: 4500 gives index 3, the read at 5000. Past the
    // newest the answer is the size, 4, which is no valid index.
    const struct {
        qint64 msecs;
        qsizetype index;
    } cases[] = {{0, 0}, {2000, 0}, {2001, 1}, {4500, 3}, {5000, 3}, {5001, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(history.lowerBound(c.msecs), c.index) << c.msecs;
}

}  // namespace
