#pragma once

/// The unit of an action's time in a funscript file.
namespace Milliseconds {

inline constexpr double PerSecond = 1000.0;

/// Whether a file's "at" can hold the time: it is not negative, and fits a 64-bit integer.
constexpr bool IsStorable(double milliseconds)
{
    return milliseconds >= 0.0 && milliseconds < 0x1p63;
}

} // namespace Milliseconds
