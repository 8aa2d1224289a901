#pragma once

#include <imgui.h>

#include <cstdint>
#include <span>
#include <vector>

/// Where a lane is on the screen, and which seconds of the media it shows.
struct WaveformLane
{
    ImVec2 canvasPos;
    ImVec2 canvasSize;
    float offsetTime = 0.f; ///< At the left edge; may lie before 0.
    float visibleTime = 0.f;
    float totalDuration = 0.f;
};

/// The part of a loudness curve that a lane shows, reduced to its peaks at about one texel for three pixels.
///
/// Texels are counted from the start of the curve, not from the lane's edge, so that scrolling moves the picture
/// without changing it, and only the texels that come into view are computed.
class WaveformSlice
{
public:
    /// Returns whether the texels changed. The lane's width, visible time and duration must be positive, and the curve
    /// must be that of the last call, and not empty.
    bool Update(std::span<const float> samples, const WaveformLane& lane);

    const std::vector<float>& Texels() const { return texels; }
    /// Where the lane begins in the texels, as a share of them.
    float SamplingOffset() const { return samplingOffset; }
    /// The share of the texels that the lane covers.
    float VisibleShare() const { return visibleShare; }

private:
    struct Window
    {
        int64_t first = 0;
        int64_t count = 0;
        int64_t samplesPerTexel = 0;

        bool operator==(const Window&) const = default;
    };

    void MoveTo(const Window& wanted, std::span<const float> samples);

    Window window;
    std::vector<float> texels;
    float samplingOffset = 0.f;
    float visibleShare = 1.f;
};
