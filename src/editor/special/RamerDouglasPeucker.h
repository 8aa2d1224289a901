#pragma once

#include "editor/special/FunctionBase.h"

/// Removes the selected actions that add little to the shape.
class RamerDouglasPeucker final : public FunctionBase
{
public:
    explicit RamerDouglasPeucker(FunctionContext context);

private:
    bool DrawAmount() override;
    void ResetAmount() override { epsilon = 0.f; }
    void BeginStep(const Funscript& script) override;
    void Apply(Funscript& script) override;

    /// The tolerance, as a multiple of `averageDistance`.
    float epsilon = 0.f;
    float averageDistance = 0.f;
};
