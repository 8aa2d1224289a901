/*
 * Checks the thinning of actions to those that stand out from a straight line. Small cases with
 * distances worked out by hand fix the rule at its limit, and a plain recursive version serves as
 * the reference for long inputs of several shapes. A last, very long input is there for the depth
 * and the cost of the work rather than for its result.
 */
#include "editor/special/Simplification.h"

#include "support/Actions.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using Simplification::Simplify;

/// The algorithm as the textbook has it: keeps the farthest action between the two ends, and recurses on both sides.
void KeepByFullScan(std::span<const FunscriptAction> part, float tolerance, FunscriptArray& kept)
{
    // The distance is measured at right angles to the line between the ends, as the cross product
    // over the line's length, with a second and a position step counting alike. The part needs two
    // actions at different times, or the length is zero.
    const double dx = double{part.back().at} - part.front().at;
    const double dy = part.back().pos - part.front().pos;
    const auto distance = [&](FunscriptAction action) {
        return std::abs((double{action.at} - part.front().at) * dy - (action.pos - part.front().pos) * dx) /
               std::hypot(dx, dy);
    };
    // Of equally distant actions the first is taken, so Simplify has to settle ties in the same
    // way to give equal results.
    const auto farthest = std::ranges::max_element(part, {}, distance);
    if (distance(*farthest) > tolerance) {
        kept.Insert(*farthest);
        // The farthest action belongs to both halves, as the end of one and the start of the
        // other. The ends have a distance of zero and are never chosen, so each half is shorter
        // and the recursion ends.
        KeepByFullScan({part.begin(), farthest + 1}, tolerance, kept);
        KeepByFullScan({farthest, part.end()}, tolerance, kept);
    }
}

FunscriptArray Recorded(int count, const std::function<int(int)>& positionOf)
{
    FunscriptArray actions;
    for (int index = 0; index < count; ++index) {
        actions.Insert({static_cast<float>(index) / 150.f, positionOf(index)});
    }
    return actions;
}

TEST(SimplificationTest, KeepsOnlyWhatIsFartherFromTheLineThanTheTolerance)
{
    EXPECT_THAT(PositionsOf(Simplify(OnePerSecond({0, 10, 20, 30, 40}), 0.f)), testing::ElementsAre(0, 40));
    // The middle action is exactly 3 from the line. It outlasts a tolerance of 2.9 but not one of
    // 3, since only a greater distance keeps an action.
    EXPECT_THAT(PositionsOf(Simplify(OnePerSecond({50, 53, 50}), 2.9f)), testing::ElementsAre(50, 53, 50));
    EXPECT_THAT(PositionsOf(Simplify(OnePerSecond({50, 53, 50}), 3.f)), testing::ElementsAre(50, 50));
    EXPECT_EQ(Simplify(OnePerSecond({7}), 1.f), OnePerSecond({7}));
}

TEST(SimplificationTest, TheAverageDistanceCountsTimeAndPosition)
{
    // The stretches measure 5, from 3 and 4, and 1, which average 3. A single action has no
    // stretch and gives 0.
    EXPECT_FLOAT_EQ(Simplification::AverageDistance({{0, 0}, {3, 4}, {4, 4}}), 3.f);
    EXPECT_EQ(Simplification::AverageDistance({{1, 50}}), 0.f);
}

TEST(SimplificationTest, LongSelectionsGiveWhatAFullScanGives)
{
    // The generator starts from its fixed default seed, so a failure repeats on the next run.
    std::mt19937 random;
    const std::function<int(int)> shapes[] = {
        [](int index) { return index % 2 * 100; },
        [](int index) { return static_cast<int>(50 + 60 * std::sin(index / 20.0)); },
        [&](int) { return static_cast<int>(random() % 101); },
        [&](int index) { return index / 40 + static_cast<int>(random() % 4); },
    };
    for (const auto& shape : shapes) {
        const FunscriptArray actions = Recorded(3000, shape);
        for (const float tolerance : {0.f, 0.01f, 0.5f, 2.f, 20.f}) {
            // The reference adds only actions between the ends, so both ends have to be put in
            // first.
            FunscriptArray expected{actions.front(), actions.back()};
            KeepByFullScan(actions, tolerance, expected);
            EXPECT_EQ(Simplify(actions, tolerance), expected) << "shape " << &shape - shapes << ", " << tolerance;
        }
    }
}

TEST(SimplificationTest, CopesWithAZigzagThatSplitsAtEveryAction)
{
    const FunscriptArray zigzag = Recorded(700'000, [](int index) { return index % 2 * 100; });
    // A recursion one level deep for each action could run out of stack here, and a full scan at
    // every split would take time with the square of the count. Comparing inside EXPECT_TRUE keeps
    // a failure from printing 700,000 actions.
    EXPECT_TRUE(Simplify(zigzag, 0.f) == zigzag);
}

} // namespace
