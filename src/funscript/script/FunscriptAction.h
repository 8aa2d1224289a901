#pragma once

#include <algorithm>
#include <cstdint>

/// One timed position of a script.
struct FunscriptAction
{
    static constexpr int MinPosition = 0;
    static constexpr int MaxPosition = 100;
    /// The start of the media. A funscript file holds nothing before it.
    static constexpr float Start = 0.f;

    float at = 0.f; ///< Seconds from the start of the media.
    int16_t pos = 0;
    uint8_t flags = 0; ///< Unused, but kept in project files.
    uint8_t tag = 0;   ///< Unused, but kept in project files.

    constexpr FunscriptAction() = default;
    /// Clamps the position.
    constexpr FunscriptAction(float time, int position) : at(time), pos(ClampPosition(position)) {}

    static constexpr int16_t ClampPosition(int position)
    {
        return static_cast<int16_t>(std::clamp(position, MinPosition, MaxPosition));
    }

    /// Identity is the exact time and the position; `flags` and `tag` take no part in it.
    constexpr bool operator==(const FunscriptAction& other) const { return at == other.at && pos == other.pos; }
};
