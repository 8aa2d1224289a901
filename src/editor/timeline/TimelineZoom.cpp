/*
 * Turns wheel notches into a target stretch of time and glides there: Scroll records start, target
 * and tick, and each Update computes the visible stretch afresh from these three.
 */
#include "editor/timeline/TimelineZoom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MinVisibleTime = 1.f;
constexpr float MaxVisibleTime = 300.f;
constexpr float SharePerNotch = 0.1f;
constexpr float GlideTicks = 150.f;

float EaseOut(float progress)
{
    return progress >= 1.f ? 1.f : 1.f - std::exp2(-10.f * progress);
}

} // namespace

void TimelineZoom::Scroll(int notches, uint32_t ticks)
{
    const float factor = 1.f - SharePerNotch * static_cast<float>(notches);
    startVisibleTime = visibleTime;
    // The factor applies to the target, not to the visible stretch, so quick notches add up during
    // a glide: two single notches from 5 s aim at 4.5 s, then at 4.05 s.
    targetVisibleTime = std::clamp(factor * targetVisibleTime, MinVisibleTime, MaxVisibleTime);
    zoomStartTicks = ticks;
}

void TimelineZoom::Update(uint32_t ticks)
{
    const float progress = static_cast<float>(ticks - zoomStartTicks) / GlideTicks;
    visibleTime = std::lerp(startVisibleTime, targetVisibleTime, EaseOut(progress));
}
