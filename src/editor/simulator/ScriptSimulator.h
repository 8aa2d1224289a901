#pragma once

#include "core/events/EventBus.h"
#include "core/state/StateManager.h"
#include "editor/simulator/SimulatorBar.h"

#include <optional>

/// Shows where a motion device would be: a bar over the main window, which the user drags into place, and a window
/// with its settings. The bar is also the scale on which the recording mode reads the mouse.
class ScriptSimulator
{
public:
    ScriptSimulator();
    ScriptSimulator(const ScriptSimulator&) = delete;
    ScriptSimulator& operator=(const ScriptSimulator&) = delete;

    /// Once a frame. Shows nothing unless `*open`. `activeScript` may be null.
    void ShowSimulator(bool* open, const Funscript* activeScript, float currentTime, bool splineMode);

    /// Stands the bar upright in the middle of the main window.
    void CenterSimulator();

    /// Where along the bar the mouse last moved to, from -1 to 1.
    float MouseValue() const { return mouseValue; }
    /// Shown in place of the script's position, for one frame.
    void SetRecordedPosition(float position) { recordedPosition = position; }

private:
    /// A drag of the bar, and where its ends were when that began.
    struct Grab
    {
        SimulatorBar::Handle handle;
        ImVec2 startP1;
        ImVec2 startP2;
    };

    SimulatorState& State() const { return stateHandle.Get(); }
    void MouseMovement(const SDL_MouseMotionEvent& event);

    void ShowVanilla(float position);
    void DrawSettings();
    void DrawConfiguration();
    void AskToSaveConfig() const;

    void HandleDrag(const SimulatorBar& bar, bool draggable);
    void FollowMouse();

    QVX_ProjectStateHandle<SimulatorState> stateHandle = QVX_ProjectStateHandle<SimulatorState>::Register();
    std::optional<Grab> grab;
    float mouseValue = 0.f;
    std::optional<float> recordedPosition;
    bool vanilla = false; ///< A plain slider takes the place of the bar.
    QVX_Subscription motionSubscription;
};
