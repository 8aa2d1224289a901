#pragma once

#include "core/state/StateManager.h"
#include "editor/overlays/BaseOverlayState.h"
#include "editor/timeline/OverlayDrawingCtx.h"

class ScriptTimeline;

/// Decides what a lane of the timeline shows, and how far a step goes in time.
class BaseOverlay
{
public:
    static inline bool ShowLines = true;
    static inline bool ShowPoints = true;
    /// The radius with which the points were last drawn, in pixels.
    static inline float PointSize = 8.f;

    BaseOverlay(const BaseOverlay&) = delete;
    BaseOverlay& operator=(const BaseOverlay&) = delete;
    virtual ~BaseOverlay() = default;

    const BaseOverlayState& State() const { return stateHandle.Get(); }

    /// The overlay's own widgets in the window of the scripting modes.
    virtual void DrawSettings() {}
    virtual void DrawScriptPositionContent(const OverlayDrawingCtx& ctx) = 0;

    /// Move the player by one step.
    virtual void NextFrame() {}
    virtual void PreviousFrame() {}

    /// The seconds from `fromTime` to the next step. `frameTime` is the player's.
    virtual float SteppingIntervalForward(float frameTime, float fromTime) const;
    /// The same for the previous step, and so negative.
    virtual float SteppingIntervalBackward(float frameTime, float fromTime) const;

    /// The distance within which an edit snaps to an existing action.
    virtual float FrameTime(float playerFrameTime) const { return playerFrameTime; }

protected:
    /// The lanes are dark in every theme, so their text does not follow the style.
    static constexpr ImU32 TextColor = IM_COL32_WHITE;

    explicit BaseOverlay(ScriptTimeline& timeline) : timeline(timeline) {}

    void DrawAudioWaveform(const OverlayDrawingCtx& ctx) const;
    void DrawActionLines(const OverlayDrawingCtx& ctx) const;
    static void DrawActionPoints(const OverlayDrawingCtx& ctx);
    static void DrawHeightLines(const OverlayDrawingCtx& ctx);
    static void DrawSecondsLabel(const OverlayDrawingCtx& ctx);
    static void DrawScriptLabel(const OverlayDrawingCtx& ctx);

private:
    ScriptTimeline& timeline;
    QVX_AppStateHandle<BaseOverlayState> stateHandle = QVX_AppStateHandle<BaseOverlayState>::Register();
};
