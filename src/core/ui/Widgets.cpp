#include "core/ui/Widgets.h"

#include <imgui_internal.h>

#include <cmath>
#include <numbers>

namespace QVX_Widgets {
namespace {

struct TextField
{
    std::string& text;
    ImGuiInputTextCallback callback;
};

int HandleTextField(ImGuiInputTextCallbackData* data)
{
    const TextField& field = *static_cast<TextField*>(data->UserData);
    if (data->EventFlag != ImGuiInputTextFlags_CallbackResize) {
        return field.callback(data);
    }
    field.text.resize(static_cast<size_t>(data->BufTextLen));
    data->Buf = field.text.data();
    return 0;
}

bool EditText(const char* label, const char* hint, TextField field, ImVec2 size, ImGuiInputTextFlags flags)
{
    return ImGui::InputTextEx(label, hint, field.text.data(), static_cast<int>(field.text.capacity() + 1), size,
                              flags | ImGuiInputTextFlags_CallbackResize, HandleTextField, &field);
}

/// Lays a box out at the cursor. False when there is nothing to draw.
bool AddItem(ImGuiID id, const ImRect& box)
{
    if (ImGui::GetCurrentWindow()->SkipItems) {
        return false;
    }
    ImGui::ItemSize(box);
    return ImGui::ItemAdd(box, id);
}

} // namespace

void Tooltip(const char* text)
{
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_DelayShort)) {
        ImGui::SetTooltip("%s", text);
    }
}

bool BeginModal(const std::string& label, bool* open, ImGuiWindowFlags flags)
{
    // Modals at one level close each other, so a second one waits for its turn.
    if (*open && !ImGui::GetTopMostPopupModal()) {
        ImGui::OpenPopup(label.c_str());
    }
    // ImGui would clear the flag of a popup that is still waiting.
    return ImGui::BeginPopupModal(label.c_str(), ImGui::IsPopupOpen(label.c_str()) ? open : nullptr, flags);
}

void LeaveRoomForLabel(const char* label)
{
    ImGui::SetNextItemWidth(-(ImGui::GetStyle().ItemInnerSpacing.x + ImGui::CalcTextSize(label).x));
}

bool Spinner(const char* label, float radius, float thickness, ImU32 color)
{
    constexpr int Segments = 30;
    constexpr float SegmentAngle = 2.f * std::numbers::pi_v<float> / Segments;
    constexpr float LastSegment = 27.f;
    constexpr float MostSegmentsCut = 25.f;
    constexpr float PulseRate = 1.8f;
    constexpr float TurnRate = 8.f;

    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const ImVec2 halfSize(radius, radius + ImGui::GetStyle().FramePadding.y);
    if (!AddItem(ImGui::GetID(label), {corner, corner + halfSize * 2.f})) {
        return false;
    }

    const auto time = static_cast<float>(ImGui::GetTime());
    const float firstSegment = std::trunc(std::abs(std::sin(PulseRate * time) * MostSegmentsCut));
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    for (int point = 0; point < Segments; ++point) {
        const float segment = std::lerp(firstSegment, LastSegment, static_cast<float>(point) / Segments);
        const float angle = segment * SegmentAngle + TurnRate * time;
        drawList->PathLineTo(corner + halfSize + ImVec2(std::cos(angle), std::sin(angle)) * radius);
    }
    drawList->PathStroke(color, ImDrawFlags_None, thickness);
    return true;
}

void BorderedImage(ImGuiID id, ImTextureID texture, ImVec2 size, ImVec2 uv0, ImVec2 uv1, ImU32 tint, ImU32 border)
{
    const bool bordered = (border & IM_COL32_A_MASK) != 0;
    const ImVec2 inset = bordered ? ImVec2(1.f, 1.f) : ImVec2();
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const ImRect box(corner, corner + size + inset * 2.f);
    if (!AddItem(id, box)) {
        return;
    }

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    if (bordered) {
        drawList->AddRect(box.Min, box.Max, border);
    }
    drawList->AddImage(texture, box.Min + inset, box.Max - inset, uv0, uv1, tint);
}

bool InputText(const char* label, std::string& text, ImGuiInputTextFlags flags, ImGuiInputTextCallback callback)
{
    return EditText(label, nullptr, {text, callback}, {}, flags);
}

bool InputTextWithHint(const char* label, const char* hint, std::string& text)
{
    return EditText(label, hint, {text, nullptr}, {}, ImGuiInputTextFlags_None);
}

bool InputTextMultiline(const char* label, std::string& text, ImVec2 size)
{
    return EditText(label, nullptr, {text, nullptr}, size, ImGuiInputTextFlags_Multiline);
}

} // namespace QVX_Widgets
