/*
 * Sorts the marks by position once, samples the blend between them at 256 evenly spaced points,
 * and answers each lookup with an entry of that table.
 */
#include "media/heatmap/ColorGradient.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

using Mark = ColorGradient::Mark;

ImVec4 Blend(std::span<const Mark> sortedMarks, float position)
{
    if (sortedMarks.empty()) {
        return {};
    }
    // Finds the first mark at or beyond the position. The one before it lies strictly below, so
    // the division further down can't be by zero, even where marks share a position.
    const auto upper = std::ranges::lower_bound(sortedMarks, position, {}, &Mark::position);
    if (upper == sortedMarks.begin()) {
        return sortedMarks.front().color;
    }
    if (upper == sortedMarks.end()) {
        return sortedMarks.back().color;
    }
    const auto lower = upper - 1;
    const float share = (position - lower->position) / (upper->position - lower->position);
    return lower->color + (upper->color - lower->color) * ImVec4(share, share, share, share);
}

} // namespace

ColorGradient::ColorGradient(std::initializer_list<Mark> marks)
{
    std::vector<Mark> sorted = marks;
    for (Mark& mark : sorted) {
        mark.position = std::clamp(mark.position, 0.f, 1.f);
    }
    // Stable, so that of marks at one position the first given colours the point itself and the
    // last given what follows it.
    std::ranges::stable_sort(sorted, {}, &Mark::position);

    for (size_t entry = 0; entry <= LastEntry; ++entry) {
        table[entry] = Blend(sorted, static_cast<float>(entry) / LastEntry);
        table[entry].w = 1.f;
    }
}

// The index is truncated: 0.5 * 255 = 127.5 gives entry 127.
const ImVec4& ColorGradient::At(float position) const
{
    // In this form NaN gives the first entry.
    return position > 0.f ? table[static_cast<size_t>(std::min(position, 1.f) * LastEntry)] : table.front();
}
