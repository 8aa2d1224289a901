#pragma once

#include "core/state/Reflect.h"

#include <imgui.h>

/// How every overlay draws a script.
struct BaseOverlayState
{
    static constexpr const char* TypeName = "BaseOverlayState";
    static constexpr const char* InstanceName = "BaseOverlayState";

    ImColor MaxSpeedColor{0.f, 0.f, 1.f, 1.f};
    float MaxSpeedPerSecond = 400.f;
    /// Segments at or above `MaxSpeedPerSecond` take `MaxSpeedColor`.
    bool ShowMaxSpeedHighlight = false;
    /// The frame overlay marks the time that the player last reported.
    bool SyncLineEnable = false;
    /// Curves instead of straight lines, in the simulator too.
    bool SplineMode = false;

    QVX_REFLECT(MaxSpeedColor, MaxSpeedPerSecond, ShowMaxSpeedHighlight, SyncLineEnable, SplineMode);
};
