#pragma once

#include "editor/timeline/OverlayDrawingCtx.h"

#include <memory>
#include <optional>

/// Turns what the mouse does on the lanes into the events of TimelineEvents.h.
class TimelineGestures
{
public:
    /// The selection box that is being dragged. Its start keeps its time while the lanes scroll; its end keeps its
    /// place on the screen.
    struct SelectionBox
    {
        float startTime;
        float endFraction;
    };

    /// Once a frame, before the lanes. Scrolls while the box is at an edge, and ends the gestures whose button is up,
    /// wherever it was released and whatever became of their lane. Only the times of `view` are used.
    void Update(const Lane& view, const std::shared_ptr<Funscript>& activeScript);

    /// For each lane that is drawn.
    void HandleLane(const OverlayDrawingCtx& ctx, bool hovered);

    const std::optional<SelectionBox>& Box() const { return box; }

private:
    /// The clicks on a hovered lane. True when there was one.
    bool HandleAction(const OverlayDrawingCtx& ctx);
    void ClickPoint(const OverlayDrawingCtx& ctx, FunscriptAction action);

    std::optional<SelectionBox> box;
    std::weak_ptr<Funscript> movingScript; ///< The one whose point is being dragged.
};
