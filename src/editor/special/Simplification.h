#pragma once

#include "funscript/script/FunscriptArray.h"

/// Distances here lie in the plane of seconds and position units.
namespace Simplification {

/// The mean distance from each action to the next; 0 with fewer than two.
float AverageDistance(const FunscriptArray& actions);

/// The actions that the Ramer-Douglas-Peucker algorithm keeps: the two ends and, between two kept actions, the one
/// farthest from the line through them (the earliest of equals), as long as it is farther than `tolerance`.
/// O(n log n) for any input.
FunscriptArray Simplify(const FunscriptArray& actions, float tolerance);

} // namespace Simplification
