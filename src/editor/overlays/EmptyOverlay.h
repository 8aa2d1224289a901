#pragma once

#include "editor/overlays/BaseOverlay.h"

/// The script alone, without a grid or labels.
class EmptyOverlay final : public BaseOverlay
{
public:
    explicit EmptyOverlay(ScriptTimeline& timeline) : BaseOverlay(timeline) {}

    void DrawScriptPositionContent(const OverlayDrawingCtx& ctx) override
    {
        DrawAudioWaveform(ctx);
        DrawActionLines(ctx);
        DrawActionPoints(ctx);
    }
};
