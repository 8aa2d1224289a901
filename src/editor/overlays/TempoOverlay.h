/*
 * Steps by the beat instead of the frame, while the snapping distance stays the player's frame
 * time, since `FrameTime` is not overridden.
 */
#pragma once

#include "editor/overlays/BaseOverlay.h"
#include "editor/overlays/TempoOverlayState.h"

class VideoPlayer;

/// A grid of beats and measures, and steps from beat to beat.
class TempoOverlay final : public BaseOverlay
{
public:
    TempoOverlay(ScriptTimeline& timeline, VideoPlayer& player) : BaseOverlay(timeline), player(player) {}

    void DrawSettings() override;
    void DrawScriptPositionContent(const OverlayDrawingCtx& ctx) override;
    void NextFrame() override;
    void PreviousFrame() override;
    float SteppingIntervalForward(float frameTime, float fromTime) const override;
    float SteppingIntervalBackward(float frameTime, float fromTime) const override;

private:
    // Const, yet it returns a mutable reference: the const stepping methods read through it and
    // the settings edit in place.
    TempoOverlayState& Tempo() const { return tempoStateHandle.Get(); }

    // Held by reference, so the player must outlive the overlay.
    VideoPlayer& player;
    QVX_ProjectStateHandle<TempoOverlayState> tempoStateHandle = QVX_ProjectStateHandle<TempoOverlayState>::Register();
};
