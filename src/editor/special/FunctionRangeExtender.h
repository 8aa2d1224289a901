#pragma once

#include "editor/special/FunctionBase.h"

/// Stretches the strokes of the selection towards the ends of the range, or shrinks them.
class FunctionRangeExtender final : public FunctionBase
{
public:
    explicit FunctionRangeExtender(FunctionContext context);

private:
    bool DrawAmount() override;
    void ResetAmount() override { rangeExtend = 0; }
    void Apply(Funscript& script) override { script.RangeExtendSelection(rangeExtend); }

    int rangeExtend = 0;
};
