/*
 * Checks the estimate of the time left, its wording and the short form of a list of record
 * numbers.
 */
#include "RecordDownload.h"
#include "RecordProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordProgress, EstimatesFromTheFixedWaitThenFromTheTimeTaken) {
    EXPECT_EQ(RecordProgress::EstimatedMsLeft(0, 2849, 0), 2849 * 300);
    // Ten records in 3500 ms are 350 ms each, so the 90 left take 31500 ms.
    EXPECT_EQ(RecordProgress::EstimatedMsLeft(10, 100, 3500), 31500);
    EXPECT_EQ(RecordProgress::EstimatedMsLeft(100, 100, 30000), 0);
}

TEST(RecordProgress, SaysTheTimeLeftInWholeSecondsMinutesAndHours) {
    EXPECT_EQ(RecordProgress::TimeLeftText(0), QStringLiteral("约 0 秒"));
    // Part seconds round up: 44.001 s reads as 45, and 854.7 s as 855, or 14 min 15 s.
    EXPECT_EQ(RecordProgress::TimeLeftText(44001), QStringLiteral("约 45 秒"));
    EXPECT_EQ(RecordProgress::TimeLeftText(854700), QStringLiteral("约 14 分 15 秒"));
    EXPECT_EQ(RecordProgress::TimeLeftText(3 * 3600000 + 60000), QStringLiteral("约 3 小时 1 分"));
}

TEST(RecordList, JoinsRunsOfNumbers) {
    EXPECT_EQ(RecordList({3}), QStringLiteral("3"));
    EXPECT_EQ(RecordList({2, 5, 7, 8, 9, 11}), QStringLiteral("2、5、7-9、11"));
}

}  // namespace
