/*
 * Builds and unpacks lists of actions for tests, from plain positions or from a random generator
 * that the caller owns, so a fixed seed repeats the same actions.
 */
#pragma once

#include "funscript/script/FunscriptArray.h"

#include <ostream>
#include <random>
#include <vector>

// GoogleTest finds this by its name and argument type, and uses it in failure messages.
inline void PrintTo(const FunscriptAction& action, std::ostream* out)
{
    *out << '(' << action.at << " s, " << action.pos << ')';
}

/// Actions with these positions at 0, 1, 2... seconds.
inline FunscriptArray OnePerSecond(const std::vector<int>& positions)
{
    FunscriptArray actions;
    for (const int position : positions) {
        // The size before the insertion is the time, so the third position lands at 2 s.
        actions.Insert({static_cast<float>(actions.size()), position});
    }
    return actions;
}

inline std::vector<int> PositionsOf(const FunscriptArray& actions)
{
    std::vector<int> positions;
    for (const FunscriptAction& action : actions) {
        positions.push_back(action.pos);
    }
    return positions;
}

/// An action on a grid so coarse that equal times and equal positions are common.
inline FunscriptAction RandomAction(std::mt19937& random)
{
    // Times run from 0 to 15.75 s and positions are 0, 25, 50, 75 or 100.
    return {static_cast<float>(random() % 64) * 0.25f, static_cast<int>(random() % 5) * 25};
}

inline FunscriptArray RandomActions(std::mt19937& random, size_t maxCount)
{
    // Gives 0 to maxCount actions, both included.
    std::vector<FunscriptAction> actions(random() % (maxCount + 1));
    std::ranges::generate(actions, [&] { return RandomAction(random); });
    return FunscriptArray(std::move(actions));
}
