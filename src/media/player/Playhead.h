#pragma once

#include <chrono>

/// The media time that the user sees: it stands where it was put, or runs on from there by the program's own clock,
/// since libmpv tells the position only now and then.
class Playhead
{
public:
    double Time() const { return base + std::chrono::duration<double>(Clock::now() - since).count() * rate; }

    /// Where it was last put.
    double Base() const { return base; }

    /// `newRate` is in media seconds a second.
    void Put(double time, double newRate = 0.0)
    {
        base = time;
        rate = newRate;
        since = Clock::now();
    }

private:
    using Clock = std::chrono::steady_clock;

    double base = 0.0;
    double rate = 0.0;
    Clock::time_point since;
};
