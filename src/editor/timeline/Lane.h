#pragma once

#include "funscript/script/FunscriptAction.h"

#include <imgui.h>

#include <algorithm>
#include <span>

/// The rectangle of one script on the screen, and the stretch of time that it shows.
struct Lane
{
    ImVec2 canvasPos;
    ImVec2 canvasSize;
    float offsetTime = 0.f; ///< At the left edge.
    float visibleTime = 1.f;

    float EndTime() const { return offsetTime + visibleTime; }
    float CentreTime() const { return offsetTime + 0.5f * visibleTime; }
    ImVec2 CanvasEnd() const { return canvasPos + canvasSize; }

    /// `fraction` is 0 at the left edge and 1 at the right.
    float XOfFraction(float fraction) const { return canvasPos.x + fraction * canvasSize.x; }
    float FractionAt(float x) const { return (x - canvasPos.x) / canvasSize.x; }
    float TimeOfFraction(float fraction) const { return fraction * visibleTime + offsetTime; }

    float XOf(float time) const { return XOfFraction((time - offsetTime) / visibleTime); }
    float YOf(float position) const { return canvasPos.y + (1.f - position / Top) * canvasSize.y; }
    ImVec2 PointOf(FunscriptAction action) const { return {XOf(action.at), YOf(action.pos)}; }

    float TimeAt(float x) const { return TimeOfFraction(FractionAt(x)); }
    /// A point above or below the lane gives the highest or the lowest position.
    FunscriptAction ActionAt(ImVec2 point) const
    {
        const float position = Top - (point.y - canvasPos.y) / canvasSize.y * Top;
        return {TimeAt(point.x), static_cast<int>(std::clamp(position, 0.f, Top))};
    }

private:
    static constexpr float Top = FunscriptAction::MaxPosition;
};

/// Of items sorted by their member `at`, those in `from` <= at < `to` and one more on either side, so that a line
/// which leaves the stretch has both its ends.
template <typename Item>
std::span<const Item> ItemsAround(std::span<const Item> items, float from, float to)
{
    const auto first = std::ranges::lower_bound(items, from, {}, &Item::at);
    const auto last = std::ranges::lower_bound(first, items.end(), to, {}, &Item::at);
    return {first == items.begin() ? first : first - 1, last == items.end() ? last : last + 1};
}
