#pragma once

/// Along the time axis, or through the list of scripts.
enum class Direction
{
    Backward,
    Forward
};
