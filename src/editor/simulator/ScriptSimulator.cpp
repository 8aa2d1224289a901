/*
 * Runs the simulator one frame at a time: it picks the position to show, draws the settings
 * window, lets the mouse move the bar, and then draws the bar from the updated state. Mouse motion
 * takes a second path, through SDL events, and becomes the value that the recording mode reads.
 * Both paths use the end points in the project's state, which count from the main window's corner.
 */
#include "editor/simulator/ScriptSimulator.h"

#include "core/text/Localization.h"
#include "funscript/script/Funscript.h"

#include <imgui_internal.h>

#include <utility>

namespace {

using Handle = SimulatorBar::Handle;

// Both windows share this label, so ImGui treats them as one and the plain slider opens where the
// settings were.
std::string WindowLabel()
{
    return TrLabel(Tr::SIMULATOR, "SIMULATOR");
}

float ScriptPosition(const Funscript* script, float time, bool splineMode)
{
    if (!script) {
        return 0.f;
    }
    return splineMode ? script->GetSplinePositionAtTime(time) : script->GetPositionAtTime(time);
}

/// From the corner of the main window to that of another of the program's windows.
ImVec2 OffsetOfWindow(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    const ImGuiViewport* viewport = window ? ImGui::FindViewportByPlatformHandle(window) : nullptr;
    return viewport ? viewport->Pos - ImGui::GetMainViewport()->Pos : ImVec2();
}

} // namespace

ScriptSimulator::ScriptSimulator()
    : motionSubscription(
          QVX_EventBus::SubscribeSdl(SDL_MOUSEMOTION, [this](const SDL_Event& event) { MouseMovement(event.motion); }))
{}

void ScriptSimulator::MouseMovement(const SDL_MouseMotionEvent& event)
{
    // SDL gives coordinates relative to the event's window, while the bar's ends count from the
    // main window.
    const ImVec2 inWindow(static_cast<float>(event.x), static_cast<float>(event.y));
    mouseValue = SimulatorBar::ValueAt(State(), inWindow + OffsetOfWindow(event.windowID));
}

void ScriptSimulator::CenterSimulator()
{
    constexpr float LengthPerWidth = 3.f;
    constexpr float MaxLength = 1000.f;

    SimulatorState& state = State();
    // A width of 120 gives a length of 360; from a width of 334 the cap of 1000 applies.
    const float length = std::min(LengthPerWidth * state.Width, MaxLength);
    state.P1 = (ImGui::GetMainViewport()->Size - ImVec2(state.Width, length)) / 2.f;
    state.P2 = state.P1 + ImVec2(0.f, length);
}

void ScriptSimulator::ShowSimulator(bool* open, const Funscript* activeScript, float currentTime, bool splineMode)
{
    // Taking the recorded position out clears it even while the window is closed, so it cannot
    // linger into a later frame.
    const float position =
        std::exchange(recordedPosition, std::nullopt).value_or(ScriptPosition(activeScript, currentTime, splineMode));
    if (!*open || vanilla) {
        grab.reset();
        if (*open) {
            ShowVanilla(position);
        }
        return;
    }

    if (ImGui::Begin(WindowLabel().c_str(), open)) {
        DrawSettings();
    }
    const bool behindModal = ImGui::GetTopMostPopupModal() != nullptr;
    ImGuiViewport* mainViewport = ImGui::GetMainViewport();
    // Runs before End because it takes its ID from the current window, whether or not that is
    // collapsed.
    HandleDrag(SimulatorBar(State(), mainViewport->Pos), !behindModal && !State().LockedPosition);
    if (!behindModal) {
        const auto neighbours =
            activeScript ? SimulatorBar::NeighboursAt(*activeScript, currentTime) : SimulatorBar::Neighbours{};
        // A second bar is built because the drag may have moved the ends, which the constructor
        // turns into geometry.
        SimulatorBar(State(), mainViewport->Pos)
            .Draw(*ImGui::GetForegroundDrawList(mainViewport), position, neighbours);
    }
    ImGui::End();
}

void ScriptSimulator::ShowVanilla(float position)
{
    // Closing this window brings the bar back, since the setting is not in it.
    if (ImGui::Begin(WindowLabel().c_str(), &vanilla, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoDocking)) {
        ImGui::BeginDisabled();
        ImGui::VSliderFloat("##Position", ImGui::GetContentRegionAvail(), &position, FunscriptAction::MinPosition,
                            FunscriptAction::MaxPosition);
        ImGui::EndDisabled();
    }
    ImGui::End();
}

void ScriptSimulator::HandleDrag(const SimulatorBar& bar, bool draggable)
{
    // As the active item the bar keeps the windows under it from taking the drag for their own.
    const ImGuiID id = ImGui::GetID("ActualSimulator");
    ImGui::KeepAliveID(id);

    if (!draggable || !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        grab.reset();
    }
    const bool overMainWindow = ImGui::GetCurrentContext()->MouseViewport == ImGui::GetMainViewport();
    const Handle hovered = draggable && overMainWindow ? bar.HandleAt(ImGui::GetMousePos()) : Handle::None;
    if (hovered != Handle::None) {
        ImGui::SetMouseCursor(hovered == Handle::Both ? ImGuiMouseCursor_ResizeAll : ImGuiMouseCursor_Hand);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            grab = {hovered, State().P1, State().P2};
            ImGui::SetActiveID(id, ImGui::GetCurrentWindow());
        }
    }

    if (grab) {
        FollowMouse();
    } else if (ImGui::GetActiveID() == id) {
        ImGui::ClearActiveID();
    }
}

void ScriptSimulator::FollowMouse()
{
    // Below ImGui's drag threshold nothing moves, so a plain click leaves the bar where it is.
    if (!ImGui::IsMouseDragging(ImGuiMouseButton_Left) || !ImGui::IsMousePosValid()) {
        return;
    }
    const ImVec2 delta = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left);
    // Handle::Both passes this test and the next, so the bar moves whole. The full drag is added
    // to the start, not to the last place: 600 and a drag of 20 give 620 however many frames it
    // took.
    if (grab->handle != Handle::P2) {
        State().P1 = grab->startP1 + delta;
    }
    if (grab->handle != Handle::P1) {
        State().P2 = grab->startP2 + delta;
    }
}
