#pragma once

#include "editor/overlays/BaseOverlay.h"

class VideoPlayer;

/// A grid of video frames, and steps of one frame. The user can put a frame rate in place of the video's.
class FrameOverlay final : public BaseOverlay
{
public:
    FrameOverlay(ScriptTimeline& timeline, VideoPlayer& player) : BaseOverlay(timeline), player(player) {}

    void DrawSettings() override;
    void DrawScriptPositionContent(const OverlayDrawingCtx& ctx) override;
    void NextFrame() override;
    void PreviousFrame() override;
    float FrameTime(float playerFrameTime) const override;

private:
    void SnapPlayerToFrame();

    VideoPlayer& player;
    float fpsOverride = 0.f;
    bool fpsOverrideEnabled = false;
};
