#pragma once

#include "funscript/script/FunscriptArray.h"

#include <span>
#include <vector>

/// Rules about strokes, the runs of actions that move one way, and the turning points between them.
namespace Strokes {

/// The actions that are never the lower among three neighbours.
FunscriptArray Tops(const FunscriptArray& actions);
/// The actions that are never the higher among three neighbours.
FunscriptArray Bottoms(const FunscriptArray& actions);
/// The actions that are neither tops nor bottoms.
FunscriptArray Mids(const FunscriptArray& actions);

/// The stroke before the one that ends at the action nearest to `time`, latest action first. Empty without one.
std::vector<FunscriptAction> Previous(const FunscriptArray& actions, float time);

/// Widens the range of each stroke by `amount` at both ends, or narrows it when negative. The first and the last
/// action, and flat strokes, stay as they are.
void Stretch(std::span<FunscriptAction> actions, int amount);

} // namespace Strokes
