#pragma once

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A real ImGui context of 1920 by 1080 pixels without a screen, fed through `ImGuiIO`.
class HeadlessUi
{
public:
    struct Box
    {
        ImVec2 min;
        ImVec2 max;

        ImVec2 Centre() const { return (min + max) / 2.f; }
    };

    /// `draw` is the content of every frame.
    explicit HeadlessUi(std::function<void()> draw = [] {});
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;
    ~HeadlessUi();

    /// Runs frames of a sixtieth of a second, each after delivering the queued events.
    void Frames(int count = 1);

    /// Runs a frame and gives the text that it drew, a line for each row of items.
    std::string DrawnText();

    /// Where an item was in the last frame, by its label in full or up to "##". `occurrence` counts from 0.
    std::optional<Box> Find(std::string_view label, int occurrence = 0) const;

    /// The items of the last frame whose id another item had too.
    std::vector<std::string> LabelsWithSharedIds() const;

    /// Clicks near the left end of an item, and fails the test when there is none.
    void Click(std::string_view label, int occurrence = 0);

    /// Each of these runs the frames that it takes to be noticed.
    void MoveMouse(ImVec2 position);
    void SetMouseButton(ImGuiMouseButton button, bool down);
    void Click(ImVec2 position, ImGuiMouseButton button = ImGuiMouseButton_Left);
    void Drag(ImVec2 from, ImVec2 to, ImGuiMouseButton button = ImGuiMouseButton_Left);
    /// Also takes `ImGuiMod_Ctrl` and its like.
    void SetKey(ImGuiKey key, bool down);
    void PressKey(ImGuiKey key);
    void Type(const char* text);

    std::function<void()> draw;
    std::string clipboard;

private:
    friend struct UiHooks;

    struct Item
    {
        ImGuiID id;
        ImGuiID idScope;
        Box box;
        std::string label;
    };

    std::vector<Item> items;
    std::optional<std::string> drawnText; ///< Set while it is being collected.
};
