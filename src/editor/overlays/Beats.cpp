#include "editor/overlays/Beats.h"

#include <cmath>

namespace Beats {
namespace {

constexpr float SecondsPerMinute = 60.f;
constexpr float OnTheBeat = 0.001f;

} // namespace

float Interval(const TempoOverlayState& tempo)
{
    return SecondsPerMinute / tempo.bpm * Divisions[tempo.measureIndex].quarterNotes;
}

float Next(const TempoOverlayState& tempo, float time)
{
    const float beat = Interval(tempo);
    const float next = (std::floor((time - tempo.beatOffsetSeconds) / beat) + 1.f) * beat + tempo.beatOffsetSeconds;
    return std::abs(next - time) <= OnTheBeat ? next + beat : next;
}

float Previous(const TempoOverlayState& tempo, float time)
{
    const float beat = Interval(tempo);
    const float previous = (std::ceil((time - tempo.beatOffsetSeconds) / beat) - 1.f) * beat + tempo.beatOffsetSeconds;
    return std::abs(previous - time) <= OnTheBeat ? previous - beat : previous;
}

Range Visible(const TempoOverlayState& tempo, const Lane& lane)
{
    const double beat = Interval(tempo);
    if (lane.visibleTime / beat > lane.canvasSize.x) {
        return {};
    }
    const auto beatBefore = [&](double time) {
        return static_cast<std::int64_t>(std::floor((time - tempo.beatOffsetSeconds) / beat));
    };
    return {beatBefore(lane.offsetTime), beatBefore(lane.EndTime()) + 2};
}

float TimeOf(const TempoOverlayState& tempo, std::int64_t beat)
{
    return static_cast<float>(static_cast<double>(beat) * Interval(tempo) + tempo.beatOffsetSeconds);
}

} // namespace Beats
