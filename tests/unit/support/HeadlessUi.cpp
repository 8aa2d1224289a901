/*
 * Drives an ImGui context without a renderer and records the items of each frame through ImGui's
 * test engine hooks. The context's TestEngine pointer leads the hooks back to the HeadlessUi,
 * where they fill the list that Find and LabelsWithSharedIds search. Input methods queue an event
 * and then run frames, because ImGui handles queued input when a new frame starts. Drawn text is
 * collected by way of the clipboard callback.
 */
#include "support/HeadlessUi.h"

#include "core/events/EventBus.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <utility>

/// The tests link a build of ImGui that reports each item to these hooks.
struct UiHooks
{
    static HeadlessUi& Of(ImGuiContext* context) { return *static_cast<HeadlessUi*>(context->TestEngine); }

    static void AddItem(ImGuiContext* context, ImGuiID id, const ImRect& box, bool isWidget)
    {
        HeadlessUi& ui = Of(context);
        const ImGuiWindow* window = context->CurrentWindow;
        // The window itself and its move handle are reported too, but are not items that a test
        // would look for.
        if (isWidget && id != window->ID && id != window->MoveId) {
            // The label stays empty until LabelItem supplies it. The top of the id stack is kept
            // because Find needs it to hash a label as ImGui did.
            ui.items.push_back({id, window->IDStack.back(), {box.Min, box.Max}, ""});
        }
        // ImGui's log of what it draws ends with each window, and goes to the clipboard.
        if (ui.drawnText) {
            // Restarts the log after a window has ended it; while it is already running the call
            // does nothing.
            ImGui::LogToClipboard(0);
        }
    }

    static void LabelItem(ImGuiContext* context, ImGuiID id, const char* label)
    {
        for (HeadlessUi::Item& item : Of(context).items) {
            if (item.id == id) {
                item.label = label;
            }
        }
    }
};

void ImGuiTestEngineHook_ItemAdd(ImGuiContext* context, ImGuiID id, const ImRect& box, const ImGuiLastItemData* item)
{
    UiHooks::AddItem(context, id, box, item != nullptr);
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext* context, ImGuiID id, const char* label, ImGuiItemStatusFlags)
{
    UiHooks::LabelItem(context, id, label);
}

void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID)
{
    return nullptr;
}

HeadlessUi::HeadlessUi(std::function<void()> draw) : draw(std::move(draw))
{
    // CreateContext makes the new context current only if there is none, so it is selected
    // explicitly.
    ImGui::SetCurrentContext(ImGui::CreateContext());
    ImGui::GetCurrentContext()->TestEngine = this;
    ImGui::GetCurrentContext()->TestEngineHookItems = true;

    ImGuiIO& io = ImGui::GetIO();
    // Without a file name no window layout is loaded or saved, so tests can't influence each other
    // through it.
    io.IniFilename = nullptr;
    io.DisplaySize = {1920.f, 1080.f};
    io.DeltaTime = 1.f / 60.f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    io.ClipboardUserData = this;
    io.GetClipboardTextFn = [](void* self) { return static_cast<HeadlessUi*>(self)->clipboard.c_str(); };
    io.SetClipboardTextFn = [](void* self, const char* text) {
        auto& ui = *static_cast<HeadlessUi*>(self);
        // While DrawnText collects, the log is appended to its text and the clipboard that the
        // test sees stays untouched.
        if (ui.drawnText) {
            *ui.drawnText += text;
        } else {
            ui.clipboard = text;
        }
    };
    // There is no renderer to build the font atlas, and NewFrame needs it built.
    io.Fonts->Build();
}

HeadlessUi::~HeadlessUi()
{
    ImGui::DestroyContext();
}

void HeadlessUi::Frames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        QVX_EventBus::Process();
        // Without this, items of earlier frames would still be found, and each item would seem to
        // share its id with its older copies.
        items.clear();
        ImGui::NewFrame();
        draw();
        ImGui::Render();
    }
}

std::string HeadlessUi::DrawnText()
{
    // Even an empty string counts as set, which switches the hook and the clipboard callback to
    // collecting. The exchange below switches both back.
    drawnText = "";
    Frames();
    return *std::exchange(drawnText, std::nullopt);
}

std::optional<HeadlessUi::Box> HeadlessUi::Find(std::string_view label, int occurrence) const
{
    for (const Item& item : items) {
        // The hash matches a full label such as "Save##2", even for an item that never reported
        // one. The second test matches the visible part, "Save".
        const bool matches = item.id == ImHashStr(label.data(), label.size(), item.idScope) ||
                             item.label.substr(0, item.label.find("##")) == label;
        // The count drops only on a match, so occurrence 1 passes over the first match and returns
        // the second.
        if (matches && occurrence-- == 0) {
            return item.box;
        }
    }
    return std::nullopt;
}

std::vector<std::string> HeadlessUi::LabelsWithSharedIds() const
{
    std::vector<std::string> labels;
    for (const Item& item : items) {
        // A text field of several lines reports itself twice, at the same corner.
        const auto clashes = [&](const Item& other) { return other.id == item.id && other.box.min != item.box.min; };
        if (std::ranges::any_of(items, clashes)) {
            labels.push_back(item.label);
        }
    }
    return labels;
}

void HeadlessUi::Click(std::string_view label, int occurrence)
{
    // A window that has just appeared takes a frame to find its size, and another to settle.
    Frames(2);
    const std::optional<Box> box = Find(label, occurrence);
    ASSERT_TRUE(box) << "There is no item " << label;
    // Goes in by half the shorter side: an item of 200 by 20 is clicked 10 pixels from its left
    // edge, which hits the box of a checkbox and not its text.
    Click(ImVec2(box->min.x + std::min(box->max.x - box->min.x, box->max.y - box->min.y) / 2.f, box->Centre().y));
}

void HeadlessUi::MoveMouse(ImVec2 position)
{
    ImGui::GetIO().AddMousePosEvent(position.x, position.y);
    Frames(2);
}

void HeadlessUi::SetMouseButton(ImGuiMouseButton button, bool down)
{
    ImGui::GetIO().AddMouseButtonEvent(button, down);
    Frames();
}

void HeadlessUi::Click(ImVec2 position, ImGuiMouseButton button)
{
    // The pointer comes to rest over the target first, and press and release each get a frame of
    // their own.
    MoveMouse(position);
    SetMouseButton(button, true);
    SetMouseButton(button, false);
}

void HeadlessUi::Drag(ImVec2 from, ImVec2 to, ImGuiMouseButton button)
{
    MoveMouse(from);
    SetMouseButton(button, true);
    // Moves with the button held, so that ImGui sees a drag between the press and the release.
    MoveMouse(to);
    SetMouseButton(button, false);
}

void HeadlessUi::SetKey(ImGuiKey key, bool down)
{
    ImGui::GetIO().AddKeyEvent(key, down);
    Frames();
}

void HeadlessUi::PressKey(ImGuiKey key)
{
    SetKey(key, true);
    SetKey(key, false);
}

void HeadlessUi::Type(const char* text)
{
    // The characters go to whichever field has the keyboard focus, so a test must activate one
    // first.
    ImGui::GetIO().AddInputCharactersUTF8(text);
    Frames();
}
