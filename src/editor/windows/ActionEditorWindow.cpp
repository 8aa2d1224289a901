/*
 * Draws a window with a pad of position buttons and, on request, a slider with a button that
 * confirms it. Show returns the position chosen in this frame, or nothing, and leaves adding the
 * action to its caller. The slider's value lives in the object, so it survives from frame to
 * frame.
 */
#include "editor/windows/ActionEditorWindow.h"

#include "core/text/Localization.h"
#include "funscript/script/FunscriptAction.h"

#include <imgui.h>

#include <cfloat>
#include <initializer_list>
#include <string>

namespace {

constexpr ImVec2 FirstSizeInEms(16.f, 14.f);

std::optional<int> DrawPad()
{
    const std::initializer_list<int> rows[] = {{100}, {90, 80, 70}, {60, 50, 40}, {30, 20, 10}, {0}};

    std::optional<int> pressed;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float rowWidth = ImGui::GetContentRegionAvail().x;
    for (const auto& row : rows) {
        // Divides the row so that the buttons and the gaps between them fill it: with 316 of
        // width, a gap of 8 and three buttons, each is 324 / 3 - 8 = 100 wide.
        const float width = (rowWidth + gap) / static_cast<float>(row.size()) - gap;
        for (const int position : row) {
            if (position != *row.begin()) {
                ImGui::SameLine();
            }
            if (ImGui::Button(std::to_string(position).c_str(), {width, 0.f})) {
                pressed = position;
            }
        }
    }
    return pressed;
}

} // namespace

std::optional<int> ActionEditorWindow::Show(bool* open, bool offerSlider)
{
    if (!*open) {
        return std::nullopt;
    }
    std::optional<int> position;
    ImGui::SetNextWindowSize(FirstSizeInEms * ImGui::GetFontSize(), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(TrLabel(Tr::ACTION_EDITOR, "ACTION_EDITOR").c_str(), open)) {
        position = DrawPad();
        if (offerSlider && DrawSlider()) {
            position = sliderPosition;
        }
    }
    // ImGui needs End after every Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
    return position;
}

bool ActionEditorWindow::DrawSlider()
{
    ImGui::Spacing();
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Without AlwaysClamp, a number typed in after Ctrl+click could leave the range.
    ImGui::SliderInt("##Position", &sliderPosition, FunscriptAction::MinPosition, FunscriptAction::MaxPosition, "%d",
                     ImGuiSliderFlags_AlwaysClamp);
    return ImGui::Button(TrLabel(Tr::ADD_ACTION, "ADD_ACTION").c_str(), {-FLT_MIN, 0.f});
}
