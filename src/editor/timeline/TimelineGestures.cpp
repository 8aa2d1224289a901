/*
 * Follows mouse gestures over several frames and raises events for what they ask. `Update` runs
 * first and scrolls or ends what is under way; `HandleLane` then starts or continues gestures on
 * each lane. The box and the script of the dragged point are the state they share. Most results
 * are queued as events, while changes of the selection by a click may be made on the script at
 * once.
 */
#include "editor/timeline/TimelineGestures.h"

#include "editor/overlays/BaseOverlay.h"
#include "editor/timeline/TimelineEvents.h"
#include "funscript/script/Funscript.h"

namespace {

constexpr float MinClickablePointSize = 4.f;
// A box no longer than 8 milliseconds selects nothing, so a plain click on a still lane leaves the
// selection alone.
constexpr float MinBoxDuration = 0.008f;
/// The share of the lane, at either edge, in which the end of the box scrolls.
constexpr float ScrollZone = 0.03f;
/// Lane widths a second, for each lane width that the box reaches into the zone.
constexpr float ScrollRate = 80.f;

/// The earliest action whose point is under the mouse.
std::optional<FunscriptAction> PointAt(const OverlayDrawingCtx& ctx, ImVec2 mouse)
{
    const float size = BaseOverlay::PointSize;
    if (!ctx.isActive || size < MinClickablePointSize) {
        return std::nullopt;
    }
    // The pixels on either side of the mouse are turned into times, so only a few actions need the
    // exact test below.
    const auto nearby =
        ItemsAround<FunscriptAction>(ctx.script->Actions(), ctx.TimeAt(mouse.x - size), ctx.TimeAt(mouse.x + size));
    for (const FunscriptAction action : nearby) {
        const ImVec2 offset = mouse - ctx.PointOf(action);
        // The target is a square around the point, reaching `size` pixels each way.
        if (-size <= offset.x && offset.x < size && -size <= offset.y && offset.y < size) {
            return action;
        }
    }
    return std::nullopt;
}

void ScrollAtEdge(const Lane& view, float endFraction)
{
    // How far the end is inside a zone, with its direction: 1 gives 0.03, 0.01 gives -0.02, and
    // anything between the zones gives 0.
    const float depth = endFraction - std::clamp(endFraction, ScrollZone, 1.f - ScrollZone);
    if (depth != 0.f) {
        // At depth 0.03 the speed is 80 * 0.03 = 2.4 lane widths a second. With 10 seconds
        // visible, a frame of 1/60 second moves 0.4 seconds.
        const float step = ImGui::GetIO().DeltaTime * ScrollRate * depth * view.visibleTime;
        QVX_EventBus::Enqueue<ShouldSetTimeEvent>(std::max(0.f, view.CentreTime()) + step);
    }
}

void SelectBetween(float startTime, float endTime, const std::shared_ptr<Funscript>& script)
{
    // A box dragged to the left ends before it starts, so the times are put in order.
    const auto [from, to] = std::minmax(startTime, endTime);
    if (to - from > MinBoxDuration) {
        // Holding Ctrl as the box is released adds to the selection instead of replacing it.
        QVX_EventBus::Enqueue<FunscriptShouldSelectTimeEvent>(from, to, !ImGui::GetIO().KeyCtrl, script);
    }
}

void Pan(const Lane& lane)
{
    // A drag of 100 pixels to the right on a lane 1000 wide with 10 seconds visible goes back 1
    // second.
    const float fraction = ImGui::GetMouseDragDelta(ImGuiMouseButton_Middle).x / lane.canvasSize.x;
    QVX_EventBus::Enqueue<ShouldSetTimeEvent>(lane.CentreTime() - fraction * lane.visibleTime);
    // Starts the delta afresh, so the next frame adds only the new movement.
    ImGui::ResetMouseDragDelta(ImGuiMouseButton_Middle);
}

} // namespace

void TimelineGestures::Update(const Lane& view, const std::shared_ptr<Funscript>& activeScript)
{
    if (ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        if (box) {
            ScrollAtEdge(view, box->endFraction);
        }
        return;
    }
    if (box) {
        // The end becomes a time only now, using this frame's view, since the lanes may have
        // scrolled under it.
        SelectBetween(box->startTime, view.TimeOfFraction(box->endFraction), activeScript);
    }
    box.reset();
    movingScript.reset();
}

void TimelineGestures::HandleLane(const OverlayDrawingCtx& ctx, bool hovered)
{
    // A click uses up the frame for this lane, so the event that starts a move isn't followed by
    // another in the same frame.
    if (hovered && HandleAction(ctx)) {
        return;
    }
    const ImVec2 mouse = ImGui::GetMousePos();
    // Needs no hovering: the point follows the mouse outside its lane, where `ActionAt` limits the
    // position. While it lasts, the other lanes neither stretch a box nor pan.
    if (const auto moving = movingScript.lock()) {
        if (moving == ctx.script && ImGui::IsMousePosValid()) {
            QVX_EventBus::Enqueue<FunscriptActionShouldMoveEvent>(ctx.ActionAt(mouse), moving, false);
        }
    } else if (hovered && box) {
        // Any hovered lane will do, because all lanes share the same width and times.
        box->endFraction = std::clamp(ctx.FractionAt(mouse.x), 0.f, 1.f);
    } else if (hovered && ImGui::IsMouseDragging(ImGuiMouseButton_Middle)) {
        Pan(ctx);
    }
}

bool TimelineGestures::HandleAction(const OverlayDrawingCtx& ctx)
{
    const ImVec2 mouse = ImGui::GetMousePos();
    const bool clicked = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    const std::optional<FunscriptAction> point = PointAt(ctx, mouse);
    if (point) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }

    // The order decides. A point wins over empty space, and the double click is tested before the
    // plain cases because ImGui reports its second press as a click as well; otherwise that press
    // would begin a box.
    if (clicked && point) {
        ClickPoint(ctx, *point);
    } else if (clicked && ImGui::GetIO().KeyShift) {
        QVX_EventBus::Enqueue<FunscriptActionShouldCreateEvent>(ctx.ActionAt(mouse), ctx.script);
    } else if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        QVX_EventBus::Enqueue<ShouldSetTimeEvent>(ctx.TimeAt(mouse.x));
    } else if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Middle)) {
        ctx.script->ClearSelection();
    } else if (clicked && ctx.isActive) {
        // Both ends start at the mouse; `HandleLane` moves the end from the next frame on.
        box = {.startTime = ctx.TimeAt(mouse.x), .endFraction = ctx.FractionAt(mouse.x)};
    } else if (clicked) {
        // The first click on another lane only makes it active; a box needs a further click.
        QVX_EventBus::Enqueue<ShouldChangeActiveScriptEvent>(ctx.drawingIdx);
    } else {
        return false;
    }
    return true;
}

void TimelineGestures::ClickPoint(const OverlayDrawingCtx& ctx, FunscriptAction action)
{
    if (!ImGui::GetIO().KeyShift) {
        QVX_EventBus::Enqueue<FunscriptActionClickedEvent>(action, ctx.script);
        return;
    }
    // `TimelineEdits::Move` moves the script's only selected action, so the grabbed one must be
    // selected alone before the events are delivered.
    ctx.script->SetSelection({action});
    movingScript = ctx.script;
    QVX_EventBus::Enqueue<FunscriptActionShouldMoveEvent>(action, ctx.script, true);
}
