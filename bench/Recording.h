/*
 * Makes scripts of evenly spaced actions with positions from 0 to 100; the fixed seed gives the
 * same script for the same count each time.
 */
#pragma once

#include "funscript/script/FunscriptArray.h"

#include <cstdint>
#include <random>

constexpr float RecordedActionsPerSecond = 150.f;

/// A script as recording makes it, at random positions.
inline FunscriptArray Recording(int64_t count)
{
    std::mt19937 random(1);
    std::vector<FunscriptAction> actions;
    for (int64_t i = 0; i < count; ++i) {
        actions.emplace_back(static_cast<float>(i) / RecordedActionsPerSecond, static_cast<int>(random() % 101));
    }
    return FunscriptArray(std::move(actions));
}
