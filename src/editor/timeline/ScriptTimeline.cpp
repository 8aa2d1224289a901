/*
 * Draws a lane for each enabled script and passes the mouse on to the zoom and the gestures. A
 * frame sets up one drawing context around the player's time, lets the gestures end or scroll, and
 * then fills in the context for one lane after another. Each lane refreshes its thinned figures,
 * draws its layers and only then handles the mouse. SDL and video events arrive apart from this
 * through subscriptions, and leave their mark on the zoom and the waveform.
 */
#include "editor/timeline/ScriptTimeline.h"

#include "core/text/Localization.h"
#include "editor/overlays/BaseOverlay.h"
#include "editor/timeline/TimelineMenu.h"
#include "funscript/project/Project.h"
#include "media/player/VideoPlayer.h"

#include <SDL_timer.h>
#include <imgui_internal.h>

namespace {

/// One menu serves all lanes, so it stays open when the user hides the lane that it was opened on.
constexpr const char* MenuId = "TimelineMenu";

constexpr ImVec2 BorderMargin(2.f, 2.f);
constexpr ImVec2 ClipMargin(3.f, 3.f);
// Lanes divide by their width and height, so neither may reach zero in a tiny window.
constexpr float MinLaneSize = 1.f;

/// `highlighted` sets the active script apart from the other lanes.
void DrawBackground(const OverlayDrawingCtx& ctx, bool highlighted, bool hovered)
{
    const ImU32 top = highlighted ? IM_COL32(60, 0, 60, 255) : IM_COL32(0, 0, 50, 255);
    const ImU32 bottom = highlighted ? IM_COL32(24, 0, 24, 255) : IM_COL32(0, 0, 20, 255);
    ctx.drawList->AddRectFilledMultiColor(ctx.canvasPos, ctx.CanvasEnd(), top, top, bottom, bottom);
    if (hovered) {
        ctx.drawList->AddRectFilled(ctx.canvasPos, ctx.CanvasEnd(), IM_COL32(255, 255, 255, 10));
    }

    const ImU32 plainBorder = highlighted ? IM_COL32(0, 180, 0, 255) : IM_COL32_WHITE;
    // A selection takes precedence over the active script's green, so that border colour can
    // appear on any lane.
    const ImU32 border = ctx.script->HasSelection() ? ImGui::GetColorU32(ImGuiCol_SliderGrabActive) : plainBorder;
    ctx.drawList->AddRect(ctx.canvasPos - BorderMargin, ctx.CanvasEnd() + BorderMargin, border);
}

void DrawCentreMarker(const Lane& lane, ImDrawList& drawList)
{
    const float x = lane.XOfFraction(0.5f);
    const float top = lane.canvasPos.y;
    const float size = ImGui::GetFontSize();
    drawList.AddTriangleFilled({x - size, top}, {x + size, top}, {x, top + size / 1.5f}, IM_COL32_WHITE);
    drawList.AddLine({x - 0.5f, top}, {x - 0.5f, lane.CanvasEnd().y - 1.f}, IM_COL32_WHITE, 4.f);
}

} // namespace

// The handlers capture `this`, so the object must stay at its address while they are subscribed.
ScriptTimeline::ScriptTimeline()
{
    subscriptions.push_back(
        QVX_EventBus::SubscribeSdl(SDL_MOUSEWHEEL, [this](const SDL_Event& event) { MouseScroll(event); }));
    subscriptions.push_back(QVX_EventBus::Subscribe<VideoLoadedEvent>([this](const VideoLoadedEvent& event) {
        if (event.playerKind == VideoPlayerKind::Main) {
            waveform.SetMedia(event.videoPath);
        }
    }));
    subscriptions.push_back(QVX_EventBus::Subscribe<VideoClosedEvent>([this](const VideoClosedEvent& event) {
        if (event.playerKind == VideoPlayerKind::Main) {
            waveform.SetMedia({});
        }
    }));
}

void ScriptTimeline::MouseScroll(const SDL_Event& event)
{
    // The flag comes from the last time the lanes were shown, because the wheel event arrives
    // outside the drawing of the window.
    if (positionsHovered) {
        zoom.Scroll(event.wheel.y, SDL_GetTicks());
    }
}

void ScriptTimeline::Update()
{
    zoom.Update(SDL_GetTicks());
}

void ScriptTimeline::ShowScriptPositions(const VideoPlayer& player, BaseOverlay& overlay, const Project& project)
{
    OverlayDrawingCtx ctx;
    ctx.visibleTime = zoom.VisibleTime();
    // Puts the current time in the middle: at 60 seconds with 10 visible, the left edge is at 55.
    // Near the start of the media the edge is negative.
    ctx.offsetTime = static_cast<float>(player.CurrentTime() - ctx.visibleTime * 0.5);
    ctx.totalDuration = static_cast<float>(player.Duration());
    // Comes before the early return and the window, so a button released while no lane is drawn
    // still ends its gesture.
    gestures.Update(ctx, project.ActiveScript());

    // Cleared before the return, or the wheel would go on zooming after the media is gone.
    positionsHovered = false;
    if (ctx.totalDuration == 0.f) {
        return;
    }
    if (ImGui::Begin(TrLabel(Tr::POSITIONS, "POSITIONS").c_str())) {
        positionsHovered = ImGui::IsWindowHovered();
        ShowLanes(ctx, overlay, project);
        if (ImGui::BeginPopup(MenuId)) {
            TimelineMenu::Show(project, overlayStateHandle.Get(), waveform);
            ImGui::EndPopup();
        }
    }
    // ImGui wants `End` after every `Begin`, even one that returned false for a collapsed window.
    ImGui::End();
}

// Takes the context by value, since it is changed from lane to lane and the caller's copy should
// stay as it was.
void ScriptTimeline::ShowLanes(OverlayDrawingCtx ctx, BaseOverlay& overlay, const Project& project)
{
    const auto& scripts = project.Funscripts();
    // Disabled scripts have an entry too, so `drawingIdx` can serve as the index. If the scripts
    // change places, `LaneFigures::Update` notices that its script is another one and thins again.
    figures.resize(scripts.size());
    const auto laneCount = static_cast<int>(std::ranges::count_if(scripts, &Funscript::IsEnabled));
    if (laneCount == 0) {
        // The menu is the only way to bring a lane back.
        if (positionsHovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right)) {
            ImGui::OpenPopup(MenuId);
        }
        return;
    }

    const float gap = 2.f * ImGui::GetStyle().ItemSpacing.y;
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // The gaps lie between the lanes only: 310 pixels of room with three lanes and a gap of 5 give
    // (310 - 10) / 3 = 100 for each.
    const float height = (room.y - static_cast<float>(laneCount - 1) * gap) / static_cast<float>(laneCount);
    ctx.canvasSize = {std::max(room.x, MinLaneSize), std::max(height, MinLaneSize)};
    ctx.canvasPos = ImGui::GetCursorScreenPos();
    ctx.drawList = ImGui::GetWindowDrawList();

    int lanesLeft = laneCount;
    for (ctx.drawingIdx = 0; ctx.drawingIdx < scripts.size(); ++ctx.drawingIdx) {
        ctx.script = scripts[ctx.drawingIdx];
        if (ctx.script->IsEnabled()) {
            ctx.isActive = ctx.drawingIdx == project.ActiveIdx();
            // Counts down over enabled scripts alone, so it reaches zero at the last lane drawn
            // even if disabled scripts follow.
            ctx.isBottomLane = --lanesLeft == 0;
            // A single lane is not highlighted, as there is no other to tell it from.
            ShowLane(ctx, overlay, ctx.isActive && laneCount > 1);
            ctx.canvasPos.y += ctx.canvasSize.y + gap;
        }
    }
}

void ScriptTimeline::ShowLane(OverlayDrawingCtx& ctx, BaseOverlay& overlay, bool highlighted)
{
    // The position is set by hand for each lane, so ImGui's own item spacing has no say in the
    // layout.
    ImGui::SetCursorScreenPos(ctx.canvasPos);
    ImGui::ItemSize(ctx.canvasSize);
    // False when the lane is clipped away; it is then neither drawn nor given the mouse. The ID
    // comes from the script's address, so it stays the same when other lanes are hidden or shown.
    if (!ImGui::ItemAdd({ctx.canvasPos, ctx.CanvasEnd()}, ImGui::GetID(ctx.script.get()))) {
        return;
    }
    const bool hovered = ImGui::IsItemHovered();
    // Must follow `ItemAdd` directly, since it refers to the last item. The right button is
    // ImGui's default here.
    ImGui::OpenPopupOnItemClick(MenuId);

    LaneFigures& laneFigures = figures[ctx.drawingIdx];
    laneFigures.Update(ctx.script, ctx);
    // These views are valid until this lane's figures are updated again, which is long enough for
    // the drawing below.
    ctx.actions = laneFigures.Actions(ctx);
    ctx.selection = laneFigures.Selection(ctx);

    // A pixel wider than the border margin, so the border drawn outside the lane isn't cut off.
    ctx.drawList->PushClipRect(ctx.canvasPos - ClipMargin, ctx.CanvasEnd() + ClipMargin);
    DrawBackground(ctx, highlighted, hovered);
    // Later calls paint over earlier ones: the overlay covers the background, and the markers stay
    // visible above the overlay.
    overlay.DrawScriptPositionContent(ctx);
    DrawCentreMarker(ctx, *ctx.drawList);
    DrawSelectionMarkers(ctx);
    ctx.drawList->PopClipRect();

    // Handled after the drawing, so a box that begins or grows here is first seen in the next
    // frame.
    gestures.HandleLane(ctx, hovered);
}

void ScriptTimeline::DrawSelectionMarkers(const OverlayDrawingCtx& ctx) const
{
    constexpr ImU32 FillColor = IM_COL32(3, 252, 207, 100);
    constexpr ImU32 EdgeColor = IM_COL32(3, 252, 207, 255);
    constexpr float EdgeThickness = 3.f;

    if (const auto& box = gestures.Box(); box && ctx.isActive) {
        const float start = ctx.XOf(box->startTime);
        const float end = ctx.XOfFraction(box->endFraction);
        ctx.drawList->AddRectFilled({start, ctx.canvasPos.y}, {end, ctx.CanvasEnd().y}, FillColor);
        ctx.DrawVerticalLine(start, EdgeColor, EdgeThickness);
        ctx.DrawVerticalLine(end, EdgeColor, EdgeThickness);
    }
    // Zero is a valid start, hence the comparison with it included. Unlike the box, this line
    // appears on every lane that is drawn.
    if (controllerSelectionStart >= 0.f) {
        ctx.DrawVerticalLine(ctx.XOf(controllerSelectionStart), EdgeColor, EdgeThickness);
    }
}

void ScriptTimeline::DrawAudioWaveform(const OverlayDrawingCtx& ctx)
{
    waveform.Draw(ctx.drawList, {.canvasPos = ctx.canvasPos,
                                 .canvasSize = ctx.canvasSize,
                                 .offsetTime = ctx.offsetTime,
                                 .visibleTime = ctx.visibleTime,
                                 .totalDuration = ctx.totalDuration});
}
