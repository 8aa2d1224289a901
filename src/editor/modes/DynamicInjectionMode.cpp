/*
 * Turns one added action into up to two. `AddEditAction` computes a turning point from the
 * preceding action and the new one, adds it, and then adds the new action unchanged. The sliders
 * and radio buttons edit the `Injection` that `Between` reads, so they affect later additions
 * only.
 */
#include "editor/modes/DynamicInjectionMode.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"

#include <cmath>

namespace {

constexpr float MinSpeed = 50.f;
constexpr float MaxSpeed = 500.f;
// Kept below 1, because a bias of 1 or -1 would put the turning point at the time of one of the
// two actions.
constexpr float MaxBias = 0.9f;

} // namespace

FunscriptAction Injection::Between(FunscriptAction previous, FunscriptAction next) const
{
    const float half = (next.at - previous.at) * 0.5f;
    // Between actions at 1.0 and 2.0 s, a bias of 0 gives 1.5 s, and 0.9 gives 1.95 s.
    const float time = previous.at + half + half * directionBias;
    // Speed times elapsed time gives the distance from the previous position. Half a second at 100
    // units a second going up from 20 gives 70; at 300 it would be 170, which is clamped to the
    // maximum.
    const float position = (time - previous.at) * static_cast<float>(direction) * targetSpeed + previous.pos;
    return {time,
            static_cast<int>(std::clamp<float>(position, FunscriptAction::MinPosition, FunscriptAction::MaxPosition))};
}

void DynamicInjectionMode::AddEditAction(Funscript& script, FunscriptAction action, float tolerance)
{
    // The first action of a script has nothing before it, so it is added without a turning point.
    if (const FunscriptAction* previous = script.GetPreviousActionBehind(action.at)) {
        script.AddEditAction(injection.Between(*previous, action), tolerance);
    }
    script.AddEditAction(action, tolerance);
}

void DynamicInjectionMode::DrawModeSettings()
{
    ImGui::SliderFloat("##Target speed (units/s)", &injection.targetSpeed, MinSpeed, MaxSpeed, "%.3f",
                       ImGuiSliderFlags_AlwaysClamp);
    QVX_Widgets::Tooltip(TrText(Tr::DI_TARGET_SPEED));
    // Keeps the speed a whole number, although the slider moves in fractions.
    injection.targetSpeed = std::round(injection.targetSpeed);

    ImGui::SliderFloat("##Up/Down speed bias", &injection.directionBias, -MaxBias, MaxBias, "%.3f",
                       ImGuiSliderFlags_AlwaysClamp);
    QVX_Widgets::Tooltip(TrText(Tr::DI_UP_DOWN_BIAS));

    ImGui::Columns(2, nullptr, false);
    ImGui::RadioButton(TrLabel(Tr::TOP, "TOP").c_str(), &injection.direction, Injection::Up);
    ImGui::NextColumn();
    ImGui::RadioButton(TrLabel(Tr::BOTTOM, "BOTTOM").c_str(), &injection.direction, Injection::Down);
    ImGui::Columns(1);
}
