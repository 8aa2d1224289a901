/*
 * Provides the backdrop on which the other windows dock, and its default division. Show covers the
 * work area of the main viewport with a bare window that holds the dock space; BuildDefaultLayout
 * removes that dock space's node and cuts a new one into pieces. Both reach it by the same id. The
 * windows are found by the "###" part of their titles, so these names must match those the windows
 * are opened with.
 */
#include "app/shell/DockSpace.h"

#include "app/shell/MainWindow.h"

#include <imgui_internal.h>

#include <utility>

namespace DockSpace {
namespace {

ImGuiID RootId()
{
    // Hashed without ImGui's id stack, so the id is the same inside a window and outside of one.
    return ImHashStr("MainAppDockspace");
}

/// Cuts a share off one side of `node`, which then names the rest.
ImGuiID CutOff(ImGuiID& node, ImGuiDir side, float share)
{
    return ImGui::DockBuilderSplitNode(node, side, share, nullptr, &node);
}

} // namespace

void BuildDefaultLayout()
{
    ImGui::ClearIniSettings();
    ImGui::DockBuilderRemoveNode(RootId());
    ImGuiID video = ImGui::DockBuilderAddNode(RootId(), ImGuiDockNodeFlags_DockSpace);
    // The new node needs a size before it is split, as the shares below are taken from it.
    ImGui::DockBuilderSetNodeSize(video, {MainWindow::DefaultWidth, MainWindow::DefaultHeight});

    // The order of the cuts matters, as each takes its share of what is left. The time strip gets
    // 0.10 of the height, the timeline 0.15 of the remaining 0.90, which is 0.135, and the
    // scripting column spans the 0.765 above them.
    ImGuiID time = CutOff(video, ImGuiDir_Down, 0.10f);
    const ImGuiID timeline = CutOff(video, ImGuiDir_Down, 0.15f);
    ImGuiID scripting = CutOff(video, ImGuiDir_Right, 0.15f);
    const ImGuiID simulator = CutOff(scripting, ImGuiDir_Down, 0.15f);
    const ImGuiID actionEditor = CutOff(scripting, ImGuiDir_Down, 0.38f);
    const ImGuiID statistics = CutOff(scripting, ImGuiDir_Down, 0.38f);
    const ImGuiID history = CutOff(scripting, ImGuiDir_Down, 0.5f);
    const ImGuiID controls = CutOff(time, ImGuiDir_Left, 0.15f);

    // These nodes hide their tab bar while they hold a single window.
    for (const ImGuiID id : {video, timeline, time, controls}) {
        ImGuiDockNode* node = ImGui::DockBuilderGetNode(id);
        node->SetLocalFlags(node->LocalFlags | ImGuiDockNodeFlags_AutoHideTabBar);
    }

    const std::pair<const char*, ImGuiID> places[] = {
        {"###VIDEOPLAYER", video},          {"###TIME", time},
        {"###CONTROLS", controls},          {"###POSITIONS", timeline},
        {"###SCRIPTING_MODE", scripting},   {"###SIMULATOR", simulator},
        {"###ACTION_EDITOR", actionEditor}, {"###STATISTICS", statistics},
        {"###UNDO_REDO_HISTORY", history},
    };
    for (const auto& [window, node] : places) {
        ImGui::DockBuilderDockWindow(window, node);
    }
    ImGui::DockBuilderFinish(RootId());
}

void Show()
{
    constexpr ImGuiWindowFlags Backdrop = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                          ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                          ImGuiWindowFlags_NoNavFocus | ImGuiWindowFlags_NoDocking;

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    ImGui::SetNextWindowViewport(viewport->ID);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.f, 0.f));
    ImGui::Begin("MainDockSpace", nullptr, Backdrop);
    // Begin has used the three values by now. Popping them here keeps them from the windows that
    // are docked later.
    ImGui::PopStyleVar(3);
    ImGui::DockSpace(RootId(), {}, ImGuiDockNodeFlags_PassthruCentralNode);
    ImGui::End();
}

} // namespace DockSpace
