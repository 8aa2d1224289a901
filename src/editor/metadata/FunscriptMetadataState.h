/*
 * Keeps the metadata template as reflected application state, which MetadataEditor reads and
 * overwrites through its state handle.
 */
#pragma once

#include "core/state/Reflect.h"
#include "funscript/project/FunscriptMetadata.h"

struct FunscriptMetadataState
{
    static constexpr const char* TypeName = "FunscriptMetadataState";
    static constexpr const char* InstanceName = "FunscriptMetadata";

    /// The template that the user saved.
    FunscriptMetadata defaultMetadata;

    QVX_REFLECT(defaultMetadata);
};
