/*
 * Numbers beats from the tempo's offset, where beat 0 lies, and converts between those numbers and
 * seconds.
 */
#include "editor/overlays/Beats.h"

#include <cmath>

namespace Beats {
namespace {

constexpr float SecondsPerMinute = 60.f;
constexpr float OnTheBeat = 0.001f;

/// `sign` is 1 forward and -1 back. In double precision, where the number of a beat is finite at any tempo.
float Step(const TempoOverlayState& tempo, float time, double sign)
{
    const double beat = sign * Interval(tempo);
    // A negative beat length turns the search around. With beats of 0.5 s and no offset, 1.2 gives
    // (floor(2.4) + 1) * 0.5 = 1.5 forward, and (floor(-2.4) + 1) * -0.5 = 1.0 back.
    const double target = (std::floor((time - tempo.beatOffsetSeconds) / beat) + 1.0) * beat + tempo.beatOffsetSeconds;
    return static_cast<float>(std::abs(static_cast<float>(target) - time) <= OnTheBeat ? target + beat : target);
}

} // namespace

float Interval(const TempoOverlayState& tempo)
{
    return SecondsPerMinute / tempo.bpm * Divisions[tempo.measureIndex].quarterNotes;
}

float Next(const TempoOverlayState& tempo, float time)
{
    return Step(tempo, time, 1.0);
}

float Previous(const TempoOverlayState& tempo, float time)
{
    return Step(tempo, time, -1.);
}

Range Visible(const TempoOverlayState& tempo, const Lane& lane)
{
    const double beat = Interval(tempo);
    if (lane.visibleTime / beat > lane.canvasSize.x) {
        return {};
    }
    const auto beatBefore = [&](double time) {
        return static_cast<int64_t>(std::floor((time - tempo.beatOffsetSeconds) / beat));
    };
    // One of the 2 steps past the right edge, the other makes up for `end` being exclusive.
    return {beatBefore(lane.offsetTime), beatBefore(lane.EndTime()) + 2};
}

float TimeOf(const TempoOverlayState& tempo, int64_t beat)
{
    return static_cast<float>(static_cast<double>(beat) * Interval(tempo) + tempo.beatOffsetSeconds);
}

} // namespace Beats
