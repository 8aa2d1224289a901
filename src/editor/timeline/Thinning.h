#pragma once

#include "funscript/script/FunscriptAction.h"

#include <span>
#include <vector>

/// Reduces actions to what the pixels of a lane can show.
///
/// Time is cut into columns one pixel wide, counted from time 0 so that the picture holds still while it scrolls. Only
/// actions that share a column are thinned, so whatever lies a pixel or more apart comes through as it is.
namespace Thinning {

/// A corner of the line through the actions.
struct Corner
{
    float at;
    int pos;
    float speed; ///< Of the fastest segment since the corner before, in units a second.

    FunscriptAction Action() const { return {at, pos}; }
    bool operator==(const Corner&) const = default;
};

/// The point of one action or, when `crowded`, the points of a column that touch each other from `low` to `high`.
struct Mark
{
    float at;
    int low;
    int high;
    bool crowded;

    bool operator==(const Mark&) const = default;
};

/// Both lists are in the order of time.
struct Figure
{
    std::vector<Corner> corners; ///< Of each column the first, the lowest, the highest and the last action.
    std::vector<Mark> marks;     ///< At most ten for a column.
};

Figure Thin(std::span<const FunscriptAction> actions, double secondsPerPixel);

} // namespace Thinning
