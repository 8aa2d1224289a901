#pragma once

#include "core/state/Reflect.h"

#include <cstdint>

/// The tempo of the project's music.
struct TempoOverlayState
{
    static constexpr const char* TypeName = "TempoOverlayState";
    static constexpr const char* InstanceName = "TempoOverlayState";
    static constexpr float MaxOffsetSeconds = 10.f;

    float bpm = 100.f;
    float beatOffsetSeconds = 0.f; ///< The time of beat 0.
    uint32_t measureIndex = 0;     ///< A row of `Beats::Divisions`.

    QVX_REFLECT(bpm, beatOffsetSeconds, measureIndex);

    void Sanitize();
};
