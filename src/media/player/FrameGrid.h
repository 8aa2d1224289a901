#pragma once

#include <cstdint>

/// The times between which a frame that is looked for starts.
struct StartWindow
{
    double earliest = 0.0;
    double latest = 0.0;
    /// They are right only if the rate is constant.
    bool onGrid = false;
};

/// Where a video's frames lie in time, if its rate is constant. Each frame's time is computed from its number, so no
/// error adds up.
class FrameGrid
{
public:
    static constexpr double DefaultFps = 30.0;

    /// Ignores a rate that no video has, and tells whether it took it.
    bool SetFps(double reported);

    /// Takes note that a frame was seen to start at `time`. The first places the grid; a later one that lies off it
    /// shows that the rate varies.
    void NoteFrameStart(double time);
    /// Takes note that there is no frame where the grid has one.
    void NoteMissingFrame() { fit = Fit::Irregular; }
    /// Whether frames have been seen, and all were where the grid has them.
    bool IsRegular() const { return fit == Fit::Regular; }

    double Fps() const { return fps; }
    double FrameTime() const { return 1.0 / fps; }
    double StartOf(int64_t frame) const { return origin + static_cast<double>(frame) / fps; }
    int64_t NearestFrame(double time) const;

    /// The frame that is on screen at `time`. A frame's start that was rounded down, to a float or to the millisecond,
    /// still names that frame.
    int64_t FrameAt(double time) const;

    /// Where the frame of `time` starts in a video of this `duration`. If the first frame from the window's beginning
    /// on starts after its end, the one before it is meant.
    StartWindow WindowAt(double time, double duration) const;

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
    /// How many frames other than the first have been seen on the grid, and the last of them.
    int confirmations = 0;
    int64_t lastConfirmed = 0;
};
