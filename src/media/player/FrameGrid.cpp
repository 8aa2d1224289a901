#include "media/player/FrameGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinFps = 0.1;
/// Containers that don't know their rate give that of their clock, a thousand a second or more.
constexpr double MaxFps = 999.0;

/// Covers a container's millisecond timestamps together with a time that was stored as a float or in milliseconds.
constexpr double RoundingSlack = 0.002;

/// An exact seek of libmpv shows the first frame that starts at most this long before the time asked for.
constexpr double SeekLeeway = 0.005;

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
    } else if (const double offset = time - StartOf(NearestFrame(time)); std::abs(offset) > RoundingSlack) {
        fit = Fit::Irregular;
        origin += offset;
    }
}

int64_t FrameGrid::NearestFrame(double time) const
{
    return std::llround((time - origin) * fps);
}

int64_t FrameGrid::FrameAt(double time) const
{
    // Where the grid can't be trusted far from the last frame seen, only the nearest frame can be found reliably.
    if (fit == Fit::Irregular) {
        return NearestFrame(time);
    }
    const double slack = std::min(RoundingSlack, FrameTime() / 2.0);
    return std::llround(std::floor((time + slack - origin) * fps));
}

double FrameGrid::SeekTarget(double time, double duration) const
{
    const double start = std::min(fit == Fit::Irregular ? time : StartOf(FrameAt(time)), StartOf(LastFrame(duration)));
    // Aims halfway between the frame and the one before, so that their timestamps may be off by the most.
    return std::max(0.0, start - FrameTime() / 2.0 + SeekLeeway);
}
