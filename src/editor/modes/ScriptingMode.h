#pragma once

#include "editor/modes/AlternatingMode.h"
#include "editor/modes/DynamicInjectionMode.h"
#include "editor/modes/RecordingMode.h"
#include "editor/modes/ScriptingModeState.h"
#include "editor/overlays/BaseOverlay.h"

#include <memory>

enum class ScriptingModeEnum
{
    Default,
    Alternating,
    DynamicInjection,
    Recording
};

enum class ScriptingOverlayModes
{
    Frame,
    Tempo,
    Empty
};

/// The current scripting mode, the current overlay of the timeline, and the window in which both are chosen.
class ScriptingMode
{
public:
    ScriptingMode(ScriptingContext context, ScriptTimeline& timeline);

    /// Once a frame, after the player's update.
    void Update() { CurrentMode().Update(); }
    void DrawScriptingMode();

    /// Finishes the current mode first, even if it is the one chosen.
    void SetMode(ScriptingModeEnum mode);
    /// Into the recording mode with input from the controller, or back to the mode that this last left: the default
    /// mode until it has left one.
    void ToggleRecordingMode();

    /// Adds an action to the active script, if there is one, by the rule of the current mode. The caller records the
    /// undo step.
    void AddEditAction(FunscriptAction action);
    /// The time for an action that is added now: the current time, shifted by the user's offset while the video plays.
    float InsertTime() const;

    /// To be called after a step was undone or redone.
    void Undo() { CurrentMode().Undo(); }
    void Redo() { CurrentMode().Redo(); }

    /// Valid until another overlay is chosen.
    BaseOverlay& Overlay() const { return *overlay; }
    /// Makes a new overlay, even of the current kind.
    void SetOverlay(ScriptingOverlayModes kind);

    /// The distance within which an edit snaps to an existing action.
    float FrameTime() const;
    /// The distance within which an action counts as the one at the current time: just short of `FrameTime`, so that
    /// the action of the frame before never does, however the two times were rounded.
    float SameFrameDistance() const;
    /// The seconds from `fromTime` to the overlay's next step.
    float NextFrame(float fromTime) const;
    /// The same for the previous step, and so negative.
    float PreviousFrame(float fromTime) const;

private:
    ScriptingModeBase& CurrentMode();

    ScriptingContext context;
    ScriptTimeline& timeline;
    QVX_AppStateHandle<ScriptingModeState> stateHandle = QVX_AppStateHandle<ScriptingModeState>::Register();

    DefaultMode defaultMode;
    AlternatingMode alternatingMode{context};
    DynamicInjectionMode injectionMode;
    RecordingMode recordingMode{context};
    ScriptingModeEnum activeMode = ScriptingModeEnum::Default;
    ScriptingModeEnum modeBeforeRecording = ScriptingModeEnum::Default;

    ScriptingOverlayModes overlayKind = ScriptingOverlayModes::Frame;
    std::unique_ptr<BaseOverlay> overlay;
};
