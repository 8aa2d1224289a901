/*
 * Walks the actions one pixel column at a time, and takes from each the corners of the line and
 * the marks of the points. The columns are views into the caller's array, so actions can be told
 * apart by address. The actions must be sorted by time.
 */
#include "editor/timeline/Thinning.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace Thinning {
namespace {

using Actions = std::span<const FunscriptAction>;

/// Positions no further apart than this, about the height of a point, make one mark.
constexpr int TouchingDistance = 10;

// Needs at least one action. With 0.25 seconds a pixel and a first action at 0.6, the column ends
// before 0.75. The search starts at the second action, so a column is never empty and `Thin`
// always advances.
Actions FirstColumn(Actions actions, double secondsPerPixel)
{
    const double end = (std::floor(actions.front().at / secondsPerPixel) + 1.0) * secondsPerPixel;
    return {actions.begin(),
            std::find_if(actions.begin() + 1, actions.end(), [end](FunscriptAction next) { return next.at >= end; })};
}

// Looks at every segment between the two, so a fast stroke that was thinned away still counts.
// Both pointers must be in one array, and times must differ, as they divide.
float FastestSpeed(const FunscriptAction* from, const FunscriptAction* to)
{
    float fastest = 0.f;
    for (; from != to; ++from) {
        fastest = std::max(fastest, static_cast<float>(std::abs(from[1].pos - from->pos)) / (from[1].at - from->at));
    }
    return fastest;
}

/// `previous` is the action of the last corner so far, and null before the first.
void AddCorners(Actions column, const FunscriptAction*& previous, std::vector<Corner>& corners)
{
    const auto [lowest, highest] = std::ranges::minmax_element(column, {}, &FunscriptAction::pos);
    // The extremes are put in order of time. One action may fill several of the four roles;
    // comparing addresses drops such repeats, so a column of one gives one corner.
    for (const auto corner : {column.begin(), std::min(lowest, highest), std::max(lowest, highest), column.end() - 1}) {
        if (&*corner != previous) {
            corners.push_back({corner->at, corner->pos, previous ? FastestSpeed(previous, &*corner) : 0.f});
            previous = &*corner;
        }
    }
}

void AddMarks(Actions column, std::vector<Mark>& marks)
{
    if (column.size() == 1) {
        marks.push_back({column.front().at, column.front().pos, column.front().pos, false});
        return;
    }

    std::bitset<FunscriptAction::MaxPosition + 1> taken;
    for (const FunscriptAction action : column) {
        // Clamped because the position is used as an index into the bitset.
        taken[FunscriptAction::ClampPosition(action.pos)] = true;
    }
    const float at = column[column.size() / 2].at;
    const size_t firstMark = marks.size();
    for (int position = 0; position <= FunscriptAction::MaxPosition; ++position) {
        if (!taken[position]) {
            continue;
        }
        // Positions 0, 8 and 30 give the marks 0 to 8 and 30 to 30. The check against `firstMark`
        // keeps marks of an earlier column from being extended.
        if (marks.size() > firstMark && position - marks.back().high <= TouchingDistance) {
            marks.back().high = position;
        } else {
            marks.push_back({at, position, position, true});
        }
    }
}

} // namespace

Figure Thin(Actions actions, double secondsPerPixel)
{
    Figure figure;
    // Carried from column to column, so the first corner of a column gets the speed of the
    // segments that lead to it.
    const FunscriptAction* previous = nullptr;
    while (!actions.empty()) {
        const Actions column = FirstColumn(actions, secondsPerPixel);
        AddCorners(column, previous, figure.corners);
        AddMarks(column, figure.marks);
        actions = actions.subspan(column.size());
    }
    return figure;
}

} // namespace Thinning
