#pragma once

#include "core/state/Reflect.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

/// The place and the look of the simulator's bar in one project. Lengths are in pixels.
struct SimulatorState
{
    static constexpr const char* TypeName = "SimulatorState";
    static constexpr const char* InstanceName = "SimulatorState";
    static constexpr int32_t MaxExtraLines = 10;

    ImVec2 P1{600.f, 300.f}; ///< The end of position 100, from the top left corner of the main window.
    ImVec2 P2{600.f, 700.f}; ///< The end of position 0.
    float Width = 120.f;
    float BorderWidth = 8.f;
    float LineWidth = 4.f;
    float ExtraLineWidth = 4.f;
    ImColor Text{255, 255, 255, 255};
    ImColor Front{1, 186, 239, 255};
    ImColor Back{16, 16, 16, 191};
    ImColor Border{11, 79, 108, 255};
    ImColor ExtraLines{11, 79, 108, 255};
    ImColor Indicator{255, 79, 108, 255};
    float GlobalOpacity = 0.75f;
    bool EnableIndicators = true;
    bool EnablePosition = false;
    bool EnableHeightLines = true;
    int32_t ExtraLinesCount = 0; ///< Beyond each end.
    bool LockedPosition = false;

    QVX_REFLECT(P1, P2, Width, BorderWidth, LineWidth, ExtraLineWidth, Text, Front, Back, Border, ExtraLines, Indicator,
                GlobalOpacity, EnableIndicators, EnablePosition, EnableHeightLines, ExtraLinesCount, LockedPosition);

    void Sanitize() { ExtraLinesCount = std::clamp(ExtraLinesCount, 0, MaxExtraLines); }
};

/// The look that the user has saved, to load it into other projects.
struct SimulatorDefaultConfigState
{
    static constexpr const char* TypeName = "SimulatorDefaultConfigState";
    static constexpr const char* InstanceName = "SimulatorDefaultConfigState";

    SimulatorState defaultState;

    QVX_REFLECT(defaultState);
};
