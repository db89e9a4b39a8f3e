// The live values over a day.

#include <LiveValues.h>
#include <RegisterMap.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Samples a day at about 10,900 moments for a low, a middle and the highest station number. Values
// are 16-bit, so one above 40000 stands for a negative number in two's complement.
TEST(LiveValuesTest, PointsKeepTheirRulesAndTemperaturesMoveSlowly) {
    const qint64 day = 24 * 3600 * 1000LL;
    const qint64 start = 1798000000000LL;
    for (int station : {1, 21, 247}) {
        std::set<int> seen[RegisterMap::kPointCount];
        // A step of no whole second, so that no point's period aliases with it.
        for (qint64 t = start; t < start + day; t += 7919) {
            EXPECT_EQ(LiveValue(station, 0, t), 0xFFFF);
            EXPECT_GT(LiveValue(station, 1, t), 40000) << "point 2 stays below zero";
            EXPECT_EQ(LiveValue(station, 19, t), station * 100);
            for (int point = 2; point < 19; ++point) {
                const int value = LiveValue(station, point, t);
                ASSERT_GE(value, 2100);
                ASSERT_LE(value, 2900);
                // Bounds the slope: one second later the value may differ by 5 at most.
                EXPECT_LE(std::abs(value - LiveValue(station, point, t + 1000)), 5) << "per second";
                seen[point].insert(value);
            }
        }
        // Rules out a constant, which would satisfy the range and the slope checks as well.
        for (int point = 2; point < 19; ++point)
            EXPECT_GT(seen[point].size(), 100u) << point;
    }
}

}  // namespace
