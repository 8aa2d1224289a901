/*
 * Looks up where a jump through actions or scripts lands, without moving anything itself. The
 * single-script lookup finds the neighbouring action, and the overload for several scripts keeps
 * the closest of its answers. The enabled-script search works on indices alone. An empty optional
 * means there is nowhere to go.
 */
#include "editor/editing/Navigation.h"

#include <cmath>

namespace Navigation {

std::optional<float> AdjacentActionTime(const Funscript& script, double time, Direction direction)
{
    // With `time` at 5.0 and actions at 5.0005 and 5.2, the forward search starts from 5.001 and
    // gives 5.2.
    constexpr double Margin = 0.001;
    const FunscriptAction* action = direction == Direction::Forward
                                        ? script.GetNextActionAhead(static_cast<float>(time + Margin))
                                        : script.GetPreviousActionBehind(static_cast<float>(time - Margin));
    return action ? std::optional(action->at) : std::nullopt;
}

std::optional<float> AdjacentActionTime(Scripts scripts, double time, Direction direction)
{
    std::optional<float> nearest;
    for (const auto& script : scripts) {
        const auto candidate = AdjacentActionTime(*script, time, direction);
        // The strict comparison keeps the earlier script in the list on a tie.
        if (candidate && (!nearest || std::abs(*candidate - time) < std::abs(*nearest - time))) {
            nearest = candidate;
        }
    }
    return nearest;
}

std::optional<size_t> AdjacentEnabledScript(Scripts scripts, size_t active, Direction direction)
{
    const size_t count = scripts.size();
    for (size_t distance = 1; distance <= count; ++distance) {
        // Adding `count - distance` steps back without going below zero in unsigned arithmetic:
        // with 4 scripts and `active` 0, the first step back gives (0 + 3) % 4 = 3.
        const size_t index = (active + (direction == Direction::Forward ? distance : count - distance)) % count;
        if (scripts[index]->IsEnabled()) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace Navigation
