#pragma once

#include <imgui.h>

#include <string>

namespace QVX_Widgets {

/// Shows `text` once the mouse has rested briefly on the last item.
void Tooltip(const char* text);

/// Begins a modal popup that is open while `*open` is set; its close button clears that. When this gives true, draw the
/// content and call `ImGui::EndPopup`.
[[nodiscard]] bool BeginModal(const std::string& label, bool* open, ImGuiWindowFlags flags);

/// Makes the next field as wide as the window allows with `label` beside it.
void LeaveRoomForLabel(const char* label);

/// A turning arc. False when it is clipped.
bool Spinner(const char* label, float radius, float thickness, ImU32 color);

/// An image that is an item with an id, so it can be hovered and have a context menu. A border colour that is not
/// fully transparent adds one pixel on every side.
void BorderedImage(ImGuiID id, ImTextureID texture, ImVec2 size, ImVec2 uv0 = {0.f, 0.f}, ImVec2 uv1 = {1.f, 1.f},
                   ImU32 tint = IM_COL32_WHITE, ImU32 border = IM_COL32_BLACK_TRANS);

/// The text fields of ImGui, for a string that grows as needed.
bool InputText(const char* label, std::string& text, ImGuiInputTextFlags flags = 0,
               ImGuiInputTextCallback callback = nullptr);
bool InputTextWithHint(const char* label, const char* hint, std::string& text);
bool InputTextMultiline(const char* label, std::string& text, ImVec2 size);

} // namespace QVX_Widgets
