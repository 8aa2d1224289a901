/*
 * Limits an extension's widget calls to the time between `BeginCallback` and `EndCallback`, and
 * counts its disabled blocks so that those left open are closed at the end.
 */
#include "lua/api/ImGuiAPI.h"

#include "lua/api/ExtensionAPI.h"
#include "lua/api/LuaValues.h"

#include <imgui_internal.h>

namespace {

/// ImGui counts the depth in 16 bits.
constexpr int MaxDisabledDepth = 1000;

} // namespace

void QVX_ImGuiAPI::BeginCallback()
{
    const ImGuiContext* context = ImGui::GetCurrentContext();
    canDraw = context != nullptr && context->WithinFrameScope;
    labelUses.clear();
}

bool QVX_ImGuiAPI::EndCallback()
{
    canDraw = false;
    const bool balanced = disabledDepth == 0;
    while (disabledDepth > 0) {
        EndDisabled();
    }
    return balanced;
}

QVX_ImGuiAPI& QVX_ImGuiAPI::ForDrawing(lua_State* lua)
{
    QVX_ImGuiAPI& widgets = QVX_ExtensionAPI::Of(lua).widgets;
    if (!widgets.canDraw) {
        Lua::Raise(lua, "Widgets can't be drawn here. Call them from gui().");
    }
    return widgets;
}

bool QVX_ImGuiAPI::BeginDisabled(bool disabled)
{
    // Nothing is opened at the limit, so such a call must not be paired with `EndDisabled`.
    if (disabledDepth == MaxDisabledDepth) {
        return false;
    }
    ++disabledDepth;
    ImGui::BeginDisabled(disabled);
    return true;
}

void QVX_ImGuiAPI::EndDisabled()
{
    // A surplus end is ignored; passed on, it could close a block that the extension didn't open.
    if (disabledDepth > 0) {
        --disabledDepth;
        ImGui::EndDisabled();
    }
}
