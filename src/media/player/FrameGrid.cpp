#include "media/player/FrameGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinFps = 0.1;
/// Containers that don't know their rate give that of their clock, a thousand a second or more.
constexpr double MaxFps = 999.0;

/// Covers a container's millisecond timestamps together with a time that was stored as a float or in milliseconds.
constexpr double RoundingSlack = 0.002;
/// Also covers a time that was taken from the grid before the rate was seen to vary.
constexpr double OffGridSlack = 0.0025;

/// A frame or two may lie on the grid by chance.
constexpr int ConfirmationsToTrust = 4;

/// libmpv reports rates in single precision, which is half a millisecond off after two hours.
double RestoreNtscRate(double fps)
{
    constexpr double NtscFactor = 1000.0 / 1001.0;
    constexpr double FloatPrecision = 2e-7;
    const double ntsc = std::round(fps / NtscFactor) * NtscFactor;
    return std::abs(ntsc - fps) < fps * FloatPrecision ? ntsc : fps;
}

} // namespace

bool FrameGrid::SetFps(double reported)
{
    const bool plausible = reported >= MinFps && reported <= MaxFps;
    if (plausible) {
        fps = RestoreNtscRate(reported);
    }
    return plausible;
}

void FrameGrid::NoteFrameStart(double time)
{
    if (fit == Fit::Unknown) {
        fit = Fit::Regular;
        origin = time;
    } else if (std::abs(time - StartOf(NearestFrame(time))) > RoundingSlack) {
        fit = Fit::Irregular;
    } else if (const int64_t frame = NearestFrame(time); frame != 0 && frame != lastConfirmed) {
        lastConfirmed = frame;
        ++confirmations;
    }
}

int64_t FrameGrid::NearestFrame(double time) const
{
    return std::llround((time - origin) * fps);
}

int64_t FrameGrid::FrameAt(double time) const
{
    const double slack = std::min(RoundingSlack, FrameTime() / 2.0);
    return std::llround(std::floor((time + slack - origin) * fps));
}

StartWindow FrameGrid::WindowAt(double time, double duration) const
{
    if (!IsRegular() || confirmations < ConfirmationsToTrust) {
        const double slack = std::min(OffGridSlack, FrameTime() / 2.0);
        return {time - slack, time + slack};
    }
    const double start = StartOf(std::min(FrameAt(time), LastFrame(duration)));
    // Begins halfway between the frame and the one before, so that their timestamps may be off by the most.
    return {start - FrameTime() / 2.0, std::max(start, time) + RoundingSlack, true};
}
