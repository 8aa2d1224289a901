/*
 * Draws a window in which a combo box chooses a tool and the chosen tool draws its own controls
 * below. The current tool is asked for only after the combo box has been drawn, so that a choice
 * made in this frame has already been passed on.
 */
#include "editor/windows/SpecialFunctionsWindow.h"

#include "core/ui/Widgets.h"
#include "editor/special/SpecialFunctions.h"

#include <cfloat>

namespace {

constexpr ImVec2 FirstSizeInEms(24.f, 8.f);

// Any type but RamerDouglasPeucker gets the range extender's name, so a further type needs its own
// case here and a place in the list of DrawChoice.
const char* NameOf(SpecialFunctionType type)
{
    return TrText(type == SpecialFunctionType::RamerDouglasPeucker ? Tr::FUNCTIONS_SIMPLIFY
                                                                   : Tr::FUNCTIONS_RANGE_EXTENDER);
}

void DrawChoice(SpecialFunctions& functions)
{
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (!ImGui::BeginCombo("##Functions", NameOf(functions.Selected()))) {
        // EndCombo may be called only when BeginCombo returned true, hence the early return.
        return;
    }
    for (const auto type : {SpecialFunctionType::RamerDouglasPeucker, SpecialFunctionType::RangeExtender}) {
        ImGui::PushID(static_cast<int>(type));
        if (ImGui::Selectable(NameOf(type), type == functions.Selected())) {
            functions.SetFunction(type);
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

} // namespace

void ShowSpecialFunctionsWindow(bool* open, SpecialFunctions& functions)
{
    if (!*open) {
        return;
    }
    ImGui::SetNextWindowSize(FirstSizeInEms * ImGui::GetFontSize(), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(TrLabel(Tr::SPECIAL_FUNCTIONS, "SPECIAL_FUNCTIONS").c_str(), open)) {
        DrawChoice(functions);
        ImGui::Spacing();
        functions.Current().DrawUI();
    }
    ImGui::End();
}
