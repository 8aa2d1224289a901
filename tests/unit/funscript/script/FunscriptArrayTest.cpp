/*
 * Checks the container that holds actions sorted by time, with one action per time. Building,
 * inserting, merging and replacing must keep that order and never overwrite an action at a taken
 * time. Crowds and CrowdsAnew apply a coarser rule, that of the file, where times are rounded to
 * milliseconds. Bulk construction and the search for the closest action are compared with slow,
 * simple counterparts on random data from a fixed seed, so a failure can be repeated.
 */
#include "funscript/script/FunscriptArray.h"

#include "support/Actions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// The rule in its plainest form: look at every action.
const FunscriptAction* ClosestByWalking(const FunscriptArray& actions, float time, float maxDistance)
{
    const FunscriptAction* closest = nullptr;
    for (const FunscriptAction& action : actions) {
        const float distance = std::abs(time - action.at);
        // Looks back by the whole distance but ahead by half of it. A negative distance matches
        // nothing.
        const bool inWindow = action.at <= time + 0.5f * maxDistance && distance <= maxDistance;
        // The actions come in ascending time, so accepting an equal distance lets the later of two
        // win.
        if (inWindow && (!closest || distance <= std::abs(time - closest->at))) {
            closest = &action;
        }
    }
    return closest;
}

// Of the seven actions the two at NAN and INFINITY go, and {2, 99} and {1, 98} lose to the earlier
// entries with their times.
TEST(FunscriptArray, SortsKeepsTheFirstOfEqualTimesAndDropsWhatIsNotFinite)
{
    const FunscriptArray actions{{2, 20}, {NAN, 1}, {1, 10}, {2, 99}, {INFINITY, 2}, {0, 0}, {1, 98}};
    EXPECT_EQ(PositionsOf(actions), (std::vector{0, 10, 20}));
}

TEST(FunscriptArray, BuildsInBulkWhatInsertingOneByOneBuilds)
{
    std::mt19937 random(1);
    // Zero and negative zero compare equal, so the second of these must be dropped as a duplicate.
    std::vector<FunscriptAction> unsorted{{0.f, 1}, {-0.f, 2}};
    for (int i = 0; i < 2000; ++i) {
        // 2000 draws from 2000 possible times give many duplicates, and the varying positions show
        // which of them was kept. The cast to int comes before the subtraction, which would wrap
        // around in unsigned arithmetic.
        unsorted.emplace_back(static_cast<float>(static_cast<int>(random() % 2000) - 1000) / 7.f, i % 101);
    }
    FunscriptArray oneByOne;
    for (const FunscriptAction& action : unsorted) {
        oneByOne.Insert(action);
    }
    EXPECT_EQ(FunscriptArray(unsorted), oneByOne);
}

TEST(FunscriptArray, NeverReplacesAnActionWhoseTimeIsTaken)
{
    FunscriptArray actions{{1, 10}};
    EXPECT_FALSE(actions.Insert({1, 90}));
    EXPECT_FALSE(actions.Insert({NAN, 90}));
    EXPECT_TRUE(actions.Insert({0, 5}));
    // Merge follows the same rule as Insert: {1, 80} is dropped and {2, 20} goes in.
    actions.Merge({{1, 80}, {2, 20}});
    EXPECT_EQ(actions, (FunscriptArray{{0, 5}, {1, 10}, {2, 20}}));
}

// Flags play no part in a match, but the position does: {2, 21} neither removes {2, 20} nor keeps
// it in the intersection.
TEST(FunscriptArray, MatchesActionsByTimeAndPositionAlone)
{
    FunscriptAction flagged(1, 10);
    flagged.flags = 7;
    FunscriptArray actions{{1, 10}, {2, 20}, {3, 30}};
    EXPECT_TRUE(actions.Contains(flagged));
    EXPECT_FALSE(actions.Erase({1, 11}));

    actions.Subtract({flagged, {2, 21}});
    EXPECT_EQ(actions, (FunscriptArray{{2, 20}, {3, 30}}));
    actions.Intersect({{0, 0}, {2, 21}, {3, 30}});
    EXPECT_EQ(actions, (FunscriptArray{{3, 30}}));
}

// An added action crowds if its rounded millisecond is held by an action that stays or by another
// added one. So 1.9996 rounds to 2000 and collides, while 2.0006 rounds to 2001 and does not.
// Actions that shared a millisecond beforehand do not count: 1.0011 rounds to 1001 and is free
// beside the pair in 1000. The huge time checks that the rounding copes with values beyond the
// range of integers.
TEST(FunscriptArray, CrowdsWhatAFileWouldRoundIntoOneMillisecond)
{
    const FunscriptArray actions{{1, 10}, {1.0004f, 11}, {2, 20}, {3, 30}};
    const struct
    {
        const char* name;
        FunscriptArray added, removed;
        bool crowds;
    } cases[] = {
        {"an exact time", {{2, 99}}, {}, true},
        {"the same millisecond after rounding", {{1.9996f, 99}}, {}, true},
        {"the next millisecond", {{2.0006f, 99}}, {}, false},
        {"in place of what was there", {{2.0004f, 99}}, {{2, 20}}, false},
        {"two added into one", {{5, 1}, {5.0002f, 2}}, {}, true},
        {"around the others", {{0.5f, 1}, {1.5f, 2}, {2.5f, 3}}, {}, false},
        {"among the others", {{0.5f, 1}, {2.0003f, 2}, {2.5f, 3}}, {}, true},
        {"beside two that were already crowded", {{1.0011f, 99}}, {}, false},
        {"in place of only one of two", {{1.0002f, 99}}, {{1, 10}}, true},
        {"far beyond a millisecond", {{1e30f, 99}}, {}, false},
    };
    for (const auto& [name, added, removed, crowds] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(actions.Crowds(added, removed), crowds);
    }
}

// Here actions move from one place to another, and two that shared a millisecond may go on sharing
// one. The pair may move to 1.9986 and 1.999, both in 1999, but not to 1.9996 and 2, since {2, 20}
// holds 2000. Sharing one exact time is refused even to a pair, because the array would lose an
// action.
TEST(FunscriptArray, CrowdsAnewOnlyWhatDidNotShareAMillisecondBefore)
{
    const FunscriptArray actions{{1, 10}, {1.0004f, 11}, {2, 20}, {3, 30}};
    const FunscriptArray pair{{1, 10}, {1.0004f, 11}};
    const struct
    {
        const char* name;
        FunscriptArray from, to;
        bool crowds;
    } cases[] = {
        {"a pair moved together", pair, {{1.5f, 10}, {1.5004f, 11}}, false},
        {"a pair moved together beside another", pair, {{1.9986f, 10}, {1.999f, 11}}, false},
        {"a pair moved onto another", pair, {{1.9996f, 10}, {2, 11}}, true},
        {"a pair moved apart, one into another's millisecond", pair, {{1.5f, 10}, {2.0003f, 11}}, true},
        {"one of a pair within their millisecond", {{1.0004f, 11}}, {{1.0002f, 11}}, false},
        {"one of a pair onto the other's time", {{1.0004f, 11}}, {{1, 11}}, true},
        {"one of a pair into another's millisecond", {{1.0004f, 11}}, {{3.0002f, 11}}, true},
        {"another into the pair's millisecond", {{2, 20}}, {{1.0002f, 20}}, true},
        {"two that did not share one, into one", {{2, 20}, {3, 30}}, {{5, 20}, {5.0002f, 30}}, true},
        {"two that one time holds", {{2, 20}, {3, 30}}, {{5, 20}}, true},
        {"into free time", {{2, 20}}, {{2.5f, 20}}, false},
    };
    for (const auto& [name, from, to, crowds] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(actions.CrowdsAnew(from, to), crowds);
    }
}

// With a distance of 0.5, the action at 1 is found from 1.5, but the one at 3 is not found from
// 2.5, as only 0.25 is allowed ahead. From 2.75 it is just within reach.
TEST(FunscriptArray, ClosestActionLooksAheadOnlyHalfAsFarAsBack)
{
    const FunscriptArray actions{{1.f, 10}, {3.f, 30}};
    EXPECT_EQ(actions.GetClosestAction(1.5f, 0.5f), &actions[0]);
    EXPECT_EQ(actions.GetClosestAction(2.5f, 0.5f), nullptr);
    EXPECT_EQ(actions.GetClosestAction(2.75f, 0.5f), &actions[1]);
    EXPECT_EQ(actions.GetClosestAction(2.f), &actions[1]) << "the later of two equally near";
}

TEST(FunscriptArray, ClosestActionAgreesWithAWalkOverAllActions)
{
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        const FunscriptArray actions = RandomActions(random, 12);
        // From -1e9 all actions are equally near in single precision.
        for (const float time : {RandomAction(random).at, RandomAction(random).at + 0.125f, -1e9f, 1e9f}) {
            for (const float maxDistance : {-1.f, 0.f, 0.25f, 1.f, FunscriptArray::AnyDistance}) {
                // Compares pointers, so the search must return the very same element and not
                // merely one of equal value.
                ASSERT_EQ(actions.GetClosestAction(time, maxDistance), ClosestByWalking(actions, time, maxDistance))
                    << time << " within " << maxDistance << " of " << testing::PrintToString(actions);
            }
        }
    }
}

} // namespace

TEST(FunscriptArray, AReplacementFindsItsPlaceUnlessItsTimeIsTaken)
{
    const FunscriptArray before = {{1.f, 10}, {2.f, 20}, {3.f, 30}, {4.f, 40}};
    for (const float time : {0.f, 1.f, 1.5f, 2.f, 2.5f, 3.f, 3.5f, 5.f}) {
        // The action's own time, 2, counts as free, since the action makes room for itself.
        const bool isFree = time != 1.f && time != 3.f;
        // Written in place, this list is out of order for times such as 0 and 5; the constructor
        // sorts it. It goes unused when the time is taken.
        const FunscriptArray moved = {{1.f, 10}, {time, 99}, {3.f, 30}, {4.f, 40}};
        FunscriptArray actions = before;
        EXPECT_EQ(actions.Replace({2.f, 20}, {time, 99}), isFree) << time;
        EXPECT_EQ(actions, isFree ? moved : before) << time;
    }
}
