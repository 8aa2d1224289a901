#pragma once

#include <cstdint>

/// The stretch of time across the lanes, which glides to where the mouse wheel puts it. Ticks are milliseconds.
class TimelineZoom
{
public:
    /// Positive notches zoom in.
    void Scroll(int notches, uint32_t ticks);
    void Update(uint32_t ticks);

    float VisibleTime() const { return visibleTime; }

private:
    static constexpr float InitialVisibleTime = 5.f;

    uint32_t zoomStartTicks = 0;
    float startVisibleTime = InitialVisibleTime;
    float targetVisibleTime = InitialVisibleTime;
    float visibleTime = InitialVisibleTime;
};
