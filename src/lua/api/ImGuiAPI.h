#pragma once

#include <imgui.h>

#include <unordered_map>

struct lua_State;

/// The widget functions of `qvx`, and what keeps one extension's use of them from upsetting ImGui.
class QVX_ImGuiAPI
{
public:
    static constexpr const char* UnbalancedError = "Wrong use of BeginDisabled/EndDisabled";

    static void Install(lua_State* lua);

    /// Widgets work between these two calls, and only if a frame is open; at any other time they raise.
    void BeginCallback();
    /// Closes the disabled blocks that the callback left open, and returns false if there were any.
    [[nodiscard]] bool EndCallback();

    /// For the widget functions: the interpreter's instance. Raises unless widgets work now.
    static QVX_ImGuiAPI& ForDrawing(lua_State* lua);
    void AllowDrawing(bool allow) { canDraw = allow; }
    /// How often this callback has used the label before.
    int CountUse(const char* label) { return labelUses[ImGui::GetID(label)]++; }
    [[nodiscard]] bool BeginDisabled(bool disabled);
    void EndDisabled();

private:
    bool canDraw = false;
    int disabledDepth = 0;
    std::unordered_map<ImGuiID, int> labelUses;
};
