/*
 * Translates between axis ids and channel names by an exact, case-sensitive search of one table
 * from either column, so "R1" becomes "roll" and back, while "r1" comes back as it is.
 */
#include "funscript/format/AxisNames.h"

#include <algorithm>

namespace {

struct Axis
{
    std::string_view id;
    std::string_view name;
};

constexpr Axis Axes[] = {
    {"L0", "stroke"}, {"L1", "surge"}, {"L2", "sway"}, {"R0", "twist"}, {"R1", "roll"}, {"R2", "pitch"}, {"A1", "suck"},
};

} // namespace

std::string AxisNames::AxisIdToChannelName(std::string_view id)
{
    const Axis* axis = std::ranges::find(Axes, id, &Axis::id);
    return std::string(axis != std::end(Axes) ? axis->name : id);
}

std::string AxisNames::ChannelNameToAxisId(std::string_view name)
{
    const Axis* axis = std::ranges::find(Axes, name, &Axis::name);
    return std::string(axis != std::end(Axes) ? axis->id : name);
}
