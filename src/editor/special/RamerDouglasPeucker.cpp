/*
 * Thins out the selection through FunctionBase, with a tolerance that scales with the distance
 * between the selected actions.
 */
#include "editor/special/RamerDouglasPeucker.h"

#include "editor/special/Simplification.h"

#include <imgui.h>

RamerDouglasPeucker::RamerDouglasPeucker(FunctionContext context)
    : FunctionBase(std::move(context), UndoType::SIMPLIFY, Tr::SIMPLIFY_TXT)
{}

bool RamerDouglasPeucker::DrawAmount()
{
    constexpr float DragSpeed = 0.001f;
    const bool changed = ImGui::DragFloat(TrLabel(Tr::EPSILON, "EPSILON").c_str(), &epsilon, DragSpeed);
    epsilon = std::max(0.f, epsilon);
    return changed;
}

void RamerDouglasPeucker::BeginStep(const Funscript& script)
{
    // Taken once per undo step, so the unit of epsilon stays fixed during a drag.
    averageDistance = Simplification::AverageDistance(script.Selection());
}

void RamerDouglasPeucker::Apply(Funscript& script)
{
    // Computed before the removal, which takes the selected actions away.
    const FunscriptArray kept = Simplification::Simplify(script.Selection(), epsilon * averageDistance);
    script.RemoveSelectedActions();
    script.AddMultipleActions(kept);
}
