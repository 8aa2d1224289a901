/*
 * Draws an editable list of names in immediate mode, changing the caller's vector directly. `Draw`
 * handles the input field first, so a new name already appears among the buttons in the same
 * frame. It then lays out the buttons and removes the clicked entry once the layout is done.
 */
#include "editor/metadata/NameListEditor.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "core/util/Format.h"

#include <imgui_internal.h>

#include <optional>
#include <utility>

namespace {

// Measures the whole name, including any part from "##" on, to match the text that `NameButton`
// draws.
ImVec2 ButtonSize(const std::string& name)
{
    return ImGui::CalcTextSize(name.c_str()) + ImGui::GetStyle().FramePadding * 2.f;
}

/// The name is drawn over the button instead of being its label, which would end at a "##".
bool NameButton(const std::string& name)
{
    const bool clicked = ImGui::Button("##Name", ButtonSize(name));
    if (ImGui::IsItemVisible()) {
        ImGui::RenderText(ImGui::GetItemRectMin() + ImGui::GetStyle().FramePadding, name.c_str(), nullptr, false);
    }
    return clicked;
}

/// Flows the buttons into as many rows as they need, and gives the index of the one clicked.
std::optional<int> DrawNames(const std::vector<std::string>& names)
{
    const float rightEdge = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    std::optional<int> clicked;
    for (int index = 0; const std::string& name : names) {
        // The last item is still the previous button here. If it ends at 300 with a gap of 8 and a
        // right edge of 400, a button 80 wide stays on the row (388), while one 100 wide starts a
        // new row (408).
        if (index > 0 && ImGui::GetItemRectMax().x + gap + ButtonSize(name).x < rightEdge) {
            ImGui::SameLine();
        }
        // All the buttons share the label "##Name", so the index is what tells them apart. It also
        // keeps equal names distinct.
        ImGui::PushID(index);
        if (NameButton(name)) {
            clicked = index;
        }
        ImGui::PopID();
        ++index;
    }
    return clicked;
}

} // namespace

bool NameListEditor::Draw(const char* heading, std::vector<std::string>& names)
{
    ImGui::TextUnformatted(heading);
    const bool submitted = DrawField(names);

    // Separates the indices of this list from those of another list in the same window.
    ImGui::PushID(fieldId);
    const std::optional<int> removed = DrawNames(names);
    ImGui::PopID();
    if (removed) {
        // Erasing waits until `DrawNames` has returned, because it iterates over the same vector.
        names.erase(names.begin() + *removed);
    }
    ImGui::NewLine();
    return submitted || removed;
}

bool NameListEditor::DrawField(std::vector<std::string>& names)
{
    // The request was made by the submission in an earlier frame. It is cleared as it is read, so
    // the focus is set once, on the field drawn next.
    if (std::exchange(focusField, false)) {
        ImGui::SetKeyboardFocusHere();
    }
    // With this flag the field reports Enter, not every keystroke.
    const bool entered = QVX_Widgets::InputText(fieldId, input, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    const bool clicked = ImGui::Button(TrLabel(Tr::ADD, addButtonId).c_str(), {-FLT_MIN, 0.f});
    if (!entered && !clicked) {
        return false;
    }
    if (const std::string_view name = Util::Trim(input); !name.empty()) {
        // The name is copied into the list before `input` is cleared, as the view may point into
        // it. Duplicates are accepted.
        names.emplace_back(name);
    }
    input.clear();
    focusField = true;
    return true;
}
