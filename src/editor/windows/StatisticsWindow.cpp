/*
 * Shows the interval, speed, duration and positions of the movement around a given time.
 * ShowStatisticsWindow lets MovementAt pick the two actions, and DrawFigures writes as many lines
 * as they allow: none without a start, only the interval without an end, otherwise all four.
 * Nothing is kept between frames.
 */
#include "editor/windows/StatisticsWindow.h"

#include "core/text/Localization.h"
#include "core/ui/Icons.h"
#include "funscript/script/Funscript.h"

#include <imgui.h>

#include <cstdlib>

namespace {

constexpr ImVec2 FirstSizeInEms(16.f, 8.f);
constexpr double MillisecondsPerSecond = 1000.0;

/// Either end is null where the script has none.
struct Movement
{
    const FunscriptAction* from;
    const FunscriptAction* to;
};

/// An action at `time` ends a movement rather than starting one.
Movement MovementAt(const Funscript& script, float time)
{
    constexpr float Tolerance = 0.001f;
    // With actions at 1 s, 2 s and 3 s, a time of 2 s gives the movement from 1 s to 2 s, while
    // 2.5 s gives the one from 2 s to 3 s.
    if (const FunscriptAction* current = script.Actions().GetClosestAction(time, Tolerance)) {
        return {script.GetPreviousActionBehind(current->at), current};
    }
    return {script.GetPreviousActionBehind(time), script.GetNextActionAhead(time)};
}

void DrawFigures(Movement movement, float time)
{
    const auto [from, to] = movement;
    if (!from) {
        return;
    }
    ImGui::Text("%s: %.2f ms", TrText(Tr::INTERVAL), (static_cast<double>(time) - from->at) * MillisecondsPerSecond);
    if (!to) {
        return;
    }
    const float duration = to->at - from->at;
    const int distance = std::abs(to->pos - from->pos);
    // Positions 20 and 80, half a second apart, give 60 / 0.5 = 120 units/s. The distance has no
    // sign, so a downward movement has a positive speed too.
    ImGui::Text("%s: %.2f units/s", TrText(Tr::SPEED), static_cast<float>(distance) / duration);
    ImGui::Text("%s: %.2f ms", TrText(Tr::DURATION), duration * MillisecondsPerSecond);
    ImGui::Text("%3d %s %3d = %3d %s", from->pos, Icon::LongArrowRight, to->pos, distance,
                to->pos > from->pos ? Icon::LongArrowUp : Icon::LongArrowDown);
}

} // namespace

void ShowStatisticsWindow(bool* open, const Funscript* script, float time)
{
    if (!*open) {
        return;
    }
    ImGui::SetNextWindowSize(FirstSizeInEms * ImGui::GetFontSize(), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(TrLabel(Tr::STATISTICS, "STATISTICS").c_str(), open) && script) {
        DrawFigures(MovementAt(*script, time), time);
    }
    ImGui::End();
}
