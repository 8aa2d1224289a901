#pragma once

#include "core/state/Reflect.h"

#include <cstdint>

struct ScriptingModeState
{
    static constexpr const char* TypeName = "ScriptingModeState";
    static constexpr const char* InstanceName = "ScriptingMode";

    /// Added to the time of an action that is added while the video plays, to make up for the user's reaction.
    int32_t actionInsertDelayMs = 0;

    QVX_REFLECT(actionInsertDelayMs);
};
