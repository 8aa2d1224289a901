#pragma once

#include "funscript/script/FunscriptArray.h"

#include <cstdint>

/// A uniform Catmull-Rom curve through a script's actions. Values are positions divided by 100; near a sharp turn they
/// can leave 0..1.
namespace FunscriptSpline {

/// The curve at `time`: the first position before the first action, the last after the last, 0 without actions.
/// `cache` remembers the segment, so that sampling at increasing times needs no search. It may hold any value.
float Sample(int32_t& cache, const FunscriptArray& actions, float time);

/// The curve at `time` on the segment from action `index` to the next. `actions` must not be empty.
float SampleAtIndex(const FunscriptArray& actions, int32_t index, float time);

} // namespace FunscriptSpline
