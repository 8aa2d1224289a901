#pragma once

#include "core/state/StateManager.h"
#include "editor/special/FunctionBase.h"
#include "editor/special/SpecialFunctionState.h"

#include <memory>

/// The current whole-selection tool. The choice is remembered between runs.
class SpecialFunctions
{
public:
    explicit SpecialFunctions(FunctionContext context);

    SpecialFunctionType Selected() const { return stateHandle.Get().selectedFunction; }
    /// Starts the tool afresh, even if it is the current one. An unknown value means the range extender.
    void SetFunction(SpecialFunctionType type);
    FunctionBase& Current() { return *current; }

private:
    FunctionContext context;
    QVX_AppStateHandle<SpecialFunctionState> stateHandle = QVX_AppStateHandle<SpecialFunctionState>::Register();
    std::unique_ptr<FunctionBase> current;
};
