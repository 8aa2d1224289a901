/*
 * Samples the curve through a script's actions as a level, where position 100 is 1. The caller
 * keeps the cache between calls, and it may be stale or out of range without changing the result.
 */
#include "funscript/script/FunscriptSpline.h"

#include "support/Actions.h"

#include <gtest/gtest.h>

namespace {

TEST(FunscriptSpline, GivesTheSameCurveWhateverTheCacheHolds)
{
    const FunscriptArray actions = OnePerSecond({0, 90, 100, 0, 0, 40});
    // The curve may overshoot: at 1.5, between 90 and 100, it reaches 1.06875. Between the equal
    // positions at 3 and 4 it stays flat, and outside the script it holds the first or last level.
    const std::pair<float, float> samples[] = {
        {-1.f, 0.f}, {1.f, 0.9f}, {1.5f, 1.06875f}, {3.5f, 0.f}, {4.5f, 0.2f}, {9.f, 0.4f},
    };
    for (const int32_t staleCache : {-1, 0, 1, 3, 5, 1000}) {
        for (const auto& [time, level] : samples) {
            int32_t cache = staleCache;
            EXPECT_FLOAT_EQ(FunscriptSpline::Sample(cache, actions, time), level) << time << ", " << staleCache;
        }
    }
}

TEST(FunscriptSpline, CopesWithFewerThanTwoActions)
{
    int32_t cache = 3;
    EXPECT_EQ(FunscriptSpline::Sample(cache, {}, 1.f), 0.f);
    EXPECT_EQ(FunscriptSpline::Sample(cache, {{5, 50}}, 1.f), 0.5f);
}

} // namespace
