#pragma once

#include "core/state/Reflect.h"
#include "funscript/project/FunscriptMetadata.h"

#include <cstdint>
#include <string>
#include <vector>

/// The part of a `Project` that its file holds.
struct ProjectState
{
    static constexpr const char* TypeName = "ProjectState";
    static constexpr const char* InstanceName = "ProjectState";

    FunscriptMetadata metadata;
    std::string relativeMediaPath; ///< Relative to the folder of the project file.
    float activeTimer = 0.f;       ///< Seconds spent on the project, not counting idle time.
    float lastPlayerPosition = 0.f;
    uint32_t activeScriptIdx = 0;
    bool nudgeMetadata = true;                ///< The metadata editor has yet to be offered.
    std::vector<uint8_t> binaryFunscriptData; ///< The scripts as of the last save or load; see `ScriptImage`.

    QVX_REFLECT(metadata, relativeMediaPath, activeTimer, lastPlayerPosition, activeScriptIdx, nudgeMetadata,
                binaryFunscriptData);

    void Sanitize();
};
