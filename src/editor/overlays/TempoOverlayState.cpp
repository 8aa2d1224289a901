/*
 * Forces the tempo into usable ranges, replacing non-finite numbers with the defaults.
 */
#include "editor/overlays/TempoOverlayState.h"

#include "editor/overlays/Beats.h"

#include <algorithm>
#include <cmath>

void TempoOverlayState::Sanitize()
{
    constexpr float MinBpm = 1.f;
    const TempoOverlayState defaults;
    // A NaN would pass through std::max unchanged, so it is tested first; 0.2 becomes 1.
    bpm = std::isfinite(bpm) ? std::max(bpm, MinBpm) : defaults.bpm;
    beatOffsetSeconds = std::isfinite(beatOffsetSeconds)
                            ? std::clamp(beatOffsetSeconds, -MaxOffsetSeconds, MaxOffsetSeconds)
                            : defaults.beatOffsetSeconds;
    measureIndex = std::min<uint32_t>(measureIndex, Beats::Divisions.size() - 1);
}
