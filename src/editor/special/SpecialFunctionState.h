/*
 * Holds which whole-selection tool is chosen, as reflected state that `SpecialFunctions` reads
 * when it starts and writes at each change.
 */
#pragma once

#include "core/state/Reflect.h"

#include <cstdint>

enum class SpecialFunctionType : int32_t
{
    RangeExtender,
    RamerDouglasPeucker
};

struct SpecialFunctionState
{
    static constexpr const char* TypeName = "SpecialFunctionState";
    static constexpr const char* InstanceName = "SpecialFunctionState";

    SpecialFunctionType selectedFunction = SpecialFunctionType::RangeExtender;

    QVX_REFLECT(selectedFunction);
};
