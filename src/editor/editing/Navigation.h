#pragma once

#include "editor/editing/Direction.h"
#include "funscript/script/Funscript.h"

#include <memory>
#include <optional>
#include <span>

/// Where the keys that walk through actions and scripts lead.
namespace Navigation {

using Scripts = std::span<const std::shared_ptr<Funscript>>;

/// The time of the first action in that direction, passing over those within a millisecond of `time`: the player
/// already sits on them.
std::optional<float> AdjacentActionTime(const Funscript& script, double time, Direction direction);
/// The nearest such time of any script, enabled or not.
std::optional<float> AdjacentActionTime(Scripts scripts, double time, Direction direction);

/// The index of the first enabled script in that direction, wrapping round as far as `active` itself.
std::optional<size_t> AdjacentEnabledScript(Scripts scripts, size_t active, Direction direction);

} // namespace Navigation
