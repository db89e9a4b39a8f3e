/*
 * Pins the waits of ReconnectBackoff in milliseconds, with a constant in place of the random
 * source so that the numbers are exact.
 */
#include "ReconnectBackoff.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Waits(ReconnectBackoff& backoff, int count) {
    std::vector<int> waits;
    for (int i = 0; i < count; ++i)
        waits.push_back(backoff.next());
    return waits;
}

TEST(ReconnectBackoff, WaitsDoubleFromOneSecondToThirtyAndStayThere) {
    ReconnectBackoff longest([] { return 0.0; });
    EXPECT_EQ(Waits(longest, 8),
              (std::vector<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    // The jitter only ever shortens a wait, by a fifth at most.
    ReconnectBackoff shortest([] { return 1.0; });
    // The limit applies before the jitter: 32000 is cut to 30000, and a fifth off gives 24000, not
    // 25600.
    EXPECT_EQ(Waits(shortest, 7), (std::vector<int>{800, 1600, 3200, 6400, 12800, 24000, 24000}));
}

TEST(ReconnectBackoff, AnAttemptThatSucceededStartsTheWaitsAgain) {
    ReconnectBackoff backoff([] { return 0.0; });
    Waits(backoff, 4);
    backoff.reset();
    EXPECT_EQ(Waits(backoff, 2), (std::vector<int>{1000, 2000}));
}

}  // namespace
