/*
 * Reduces the visible stretch of a curve to a row of peaks. `Update` works out which texels the
 * lane needs and where it lies among them, and `MoveTo` rebuilds the row only if that window has
 * changed, copying the texels that both windows share.
 */
#include "media/waveform/WaveformSlice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PixelsPerTexel = 3.0;

/// Silence lies before and after the curve.
float PeakOf(std::span<const float> samples, int64_t first, int64_t count)
{
    const auto at = [&](int64_t index) { return samples.begin() + std::clamp<int64_t>(index, 0, std::ssize(samples)); };
    const std::span range(at(first), at(first + count));
    return range.empty() ? 0.f : std::ranges::max(range);
}

} // namespace

bool WaveformSlice::Update(std::span<const float> samples, const WaveformLane& lane)
{
    const double samplesPerSecond = static_cast<double>(samples.size()) / lane.totalDuration;
    const double visibleSamples = lane.visibleTime * samplesPerSecond;
    // For 100 samples a second, 4 visible seconds and 300 pixels, a texel spans 400 * 3 / 300 = 4
    // samples. An offset of 1.5 seconds starts at texel 37.5, so the window holds 101 texels from
    // 37, with an offset of 0.5 / 101 and a share of 100 / 101.
    const double texelWidth = std::ceil(visibleSamples * PixelsPerTexel / lane.canvasSize.x);
    const double start = lane.offsetTime * samplesPerSecond / texelWidth;
    const double visibleTexels = visibleSamples / texelWidth;
    // One more, since the lane begins somewhere inside the first.
    const double count = std::ceil(visibleTexels) + 1.0;

    samplingOffset = static_cast<float>((start - std::floor(start)) / count);
    visibleShare = static_cast<float>(visibleTexels / count);

    const Window wanted{std::llround(std::floor(start)), std::llround(count), std::llround(texelWidth)};
    if (wanted == window) {
        return false;
    }
    MoveTo(wanted, samples);
    return true;
}

void WaveformSlice::MoveTo(const Window& wanted, std::span<const float> samples)
{
    std::vector<float> moved;
    moved.reserve(static_cast<size_t>(wanted.count));
    for (int64_t texel = wanted.first; texel < wanted.first + wanted.count; ++texel) {
        const int64_t index = texel - window.first;
        // Texels of another width cover other samples and cannot be reused. Moving 101 texels from
        // 37 to 40 copies 98 and computes 3.
        const bool known = wanted.samplesPerTexel == window.samplesPerTexel && index >= 0 && index < window.count;
        moved.push_back(known ? texels[static_cast<size_t>(index)]
                              : PeakOf(samples, texel * wanted.samplesPerTexel, wanted.samplesPerTexel));
    }
    texels = std::move(moved);
    window = wanted;
}
