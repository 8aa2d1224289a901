#pragma once

#include "editor/timeline/Lane.h"
#include "editor/timeline/LaneFigures.h"

#include <cstddef>
#include <memory>

class Funscript;

/// One lane in one frame, as the overlay draws it and the gestures act on it.
struct OverlayDrawingCtx : Lane
{
    std::shared_ptr<Funscript> script;
    size_t drawingIdx = 0; ///< The script's place in the project.
    bool isActive = false;
    bool isBottomLane = false;
    VisibleFigure actions;
    VisibleFigure selection;
    ImDrawList* drawList = nullptr;
    float totalDuration = 0.f;

    /// A line from the top of the lane to its bottom.
    void DrawVerticalLine(float x, ImU32 color, float thickness) const
    {
        drawList->AddLine({x, canvasPos.y}, {x, CanvasEnd().y}, color, thickness);
    }
};
