#pragma once

#include "editor/overlays/BaseOverlayState.h"
#include "editor/timeline/OverlayDrawingCtx.h"

/// Draws the actions and the selection of a lane.
namespace ScriptDrawing {

/// The colour of a segment that moves `speed` units a second.
ImU32 SpeedColor(float speed, const BaseOverlayState& state);

void DrawLines(const OverlayDrawingCtx& ctx, const BaseOverlayState& state);
void DrawPoints(const OverlayDrawingCtx& ctx, float radius, float opacity);

} // namespace ScriptDrawing
