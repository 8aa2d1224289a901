/*
 * Builds the chosen tool from the stored state and writes the choice back, so that the state names
 * the tool which is running.
 */
#include "editor/special/SpecialFunctions.h"

#include "editor/special/FunctionRangeExtender.h"
#include "editor/special/RamerDouglasPeucker.h"

SpecialFunctions::SpecialFunctions(FunctionContext context) : context(std::move(context))
{
    SetFunction(Selected());
}

void SpecialFunctions::SetFunction(SpecialFunctionType type)
{
    if (type == SpecialFunctionType::RamerDouglasPeucker) {
        current = std::make_unique<RamerDouglasPeucker>(context);
    } else {
        // Any other stored value lands here too and is overwritten, so the state doesn't keep it.
        type = SpecialFunctionType::RangeExtender;
        current = std::make_unique<FunctionRangeExtender>(context);
    }
    stateHandle.Get().selectedFunction = type;
}
