#pragma once

#include "core/text/Localization.h"
#include "editor/overlays/TempoOverlayState.h"
#include "editor/timeline/Lane.h"

#include <array>
#include <cstdint>

/// Where the beats of a tempo fall. A beat is one line of the grid, whatever note the division makes of it.
namespace Beats {

struct Division
{
    Tr name;
    float quarterNotes; ///< The length of a beat.
    int beatsPerMeasure;
    ImU32 measureColor;
};

constexpr std::array<Division, 10> Divisions{{
    {Tr::TEMPO_WHOLE_MEASURES, 4.f, 1, IM_COL32(187, 190, 188, 255)},
    {Tr::TEMPO_2ND_MEASURES, 2.f, 2, IM_COL32(83, 211, 223, 255)},
    {Tr::TEMPO_4TH_MEASURES, 1.f, 4, IM_COL32(193, 101, 119, 255)},
    {Tr::TEMPO_8TH_MEASURES, 1.f / 2.f, 8, IM_COL32(36, 84, 153, 255)},
    {Tr::TEMPO_12TH_MEASURES, 1.f / 3.f, 12, IM_COL32(200, 134, 238, 255)},
    {Tr::TEMPO_16TH_MEASURES, 1.f / 4.f, 16, IM_COL32(210, 204, 35, 255)},
    {Tr::TEMPO_24TH_MEASURES, 1.f / 6.f, 24, IM_COL32(234, 141, 224, 255)},
    {Tr::TEMPO_32ND_MEASURES, 1.f / 8.f, 32, IM_COL32(231, 151, 92, 255)},
    {Tr::TEMPO_48TH_MEASURES, 1.f / 12.f, 48, IM_COL32(235, 56, 153, 255)},
    {Tr::TEMPO_64TH_MEASURES, 1.f / 16.f, 64, IM_COL32(35, 210, 84, 255)},
}};

/// The seconds from one beat to the next.
float Interval(const TempoOverlayState& tempo);

/// The first beat after `time`. One within a millisecond is where the player already stands, and is passed over.
float Next(const TempoOverlayState& tempo, float time);
/// The mirror of `Next`.
float Previous(const TempoOverlayState& tempo, float time);

/// The beats numbered `first` <= n < `end`.
struct Range
{
    int64_t first = 0;
    int64_t end = 0;
};

/// The beats in the lane and one beyond each edge; none when they lie less than a pixel apart.
Range Visible(const TempoOverlayState& tempo, const Lane& lane);

float TimeOf(const TempoOverlayState& tempo, int64_t beat);

} // namespace Beats
