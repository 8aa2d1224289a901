#pragma once

#include <cstdint>

/// Where a video's frames lie in time. Each frame's time is computed from its number, so no error adds up.
class FrameGrid
{
public:
    static constexpr double DefaultFps = 30.0;

    /// Ignores a rate that no video has, and tells whether it took it.
    bool SetFps(double reported);

    /// Takes note that a frame was seen to start at `time`. The first places the grid; a later one that lies off it
    /// shows that the rate varies, and moves the grid there.
    void NoteFrameStart(double time);

    double Fps() const { return fps; }
    double FrameTime() const { return 1.0 / fps; }
    double StartOf(int64_t frame) const { return origin + static_cast<double>(frame) / fps; }
    int64_t NearestFrame(double time) const;

    /// The frame that is on screen at `time`. A frame's start that was rounded down, to a float or to the millisecond,
    /// still names that frame.
    int64_t FrameAt(double time) const;

    /// The time to ask libmpv for, so that it shows the frame of `time` in a video of this `duration`.
    double SeekTarget(double time, double duration) const;

    /// The last frame of a video of this `duration`.
    int64_t LastFrame(double duration) const { return NearestFrame(duration) - 1; }

private:
    enum class Fit
    {
        Unknown,
        Regular,
        Irregular
    };

    double fps = DefaultFps;
    double origin = 0.0;
    Fit fit = Fit::Unknown;
};
