/*
 * Draws the seek bar and turns clicks and drags on it into a new position from 0 to 1. A call to
 * `Draw` reserves the frame, paints progress, heatmap and markers in that order, then returns the
 * click target or whatever `FollowDrag` works out. The `dragging` flag carries a press over to
 * later frames, so a drag goes on after the mouse has left the bar. Hovering also drives the
 * preview, which is paused as soon as the bar is no longer hovered or drawn.
 */
#include "media/controls/SeekBar.h"

#include "core/text/Localization.h"
#include "media/controls/SeekPreview.h"
#include "media/heatmap/FunscriptHeatmap.h"

#include <imgui_internal.h>

#include <algorithm>

namespace {

constexpr float HeightInLines = 1.5f;
constexpr ImU32 UnplayedColor = IM_COL32(150, 150, 150, 255);
constexpr ImU32 PlayheadColor = IM_COL32(255, 0, 0, 255);

ImRect NextFrame()
{
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const ImVec2 size(ImGui::GetContentRegionAvail().x, HeightInLines * ImGui::GetFontSize());
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    return {cursor + padding, cursor + size - padding};
}

/// Lies behind the frame and shows below it.
void DrawProgress(ImDrawList* drawList, const ImRect& frame, float x)
{
    // With a frame 30 high, the bar drops by 6 and the playhead by 10, so the red line ends 4
    // below the bar.
    const float barDrop = frame.GetHeight() / 5.f;
    const float top = frame.Min.y + barDrop;
    const float bottom = frame.Max.y + barDrop;
    drawList->AddRectFilled({frame.Min.x, top}, {x, bottom}, ImGui::GetColorU32(ImGuiCol_PlotLinesHovered));
    drawList->AddRectFilled({x, top}, {frame.Max.x, bottom}, UnplayedColor);

    const float lineDrop = frame.GetHeight() / 3.f;
    drawList->AddLine({x, frame.Min.y + lineDrop}, {x, frame.Max.y + lineDrop}, PlayheadColor, 2.f);
}

/// Shows on any colour of the heatmap.
void DrawMarker(ImDrawList* drawList, const ImRect& frame, float x)
{
    drawList->AddLine({x, frame.Min.y}, {x, frame.Max.y}, IM_COL32_WHITE, 2.f);
    drawList->AddLine({x, frame.Min.y}, {x, frame.Max.y}, IM_COL32_BLACK, 1.f);
}

} // namespace

std::optional<double> SeekBar::Draw(double position)
{
    const ImRect frame = NextFrame();
    ImGui::ItemSize(frame);
    // A bar that is not drawn can't see the mouse leave or the button go up, so the preview and
    // the drag end here.
    if (ImGui::GetCurrentWindow()->SkipItems || frame.GetWidth() <= 0.f ||
        !ImGui::ItemAdd(frame, ImGui::GetID(TrLabel(Tr::TIMELINE, "TIMELINE").c_str()))) {
        preview.Pause();
        dragging = false;
        return {};
    }

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const float x = frame.Min.x + static_cast<float>(position) * frame.GetWidth();
    DrawProgress(drawList, frame, x);
    heatmap.DrawHeatmap(drawList, frame.Min, frame.Max);

    std::optional<double> target;
    if (ImGui::IsItemHovered()) {
        const float mouseX = ImGui::GetMousePos().x;
        // With a frame that starts at 100 and is 400 wide, a mouse at 200 gives 0.25.
        const double hovered = static_cast<double>(mouseX - frame.Min.x) / frame.GetWidth();
        DrawMarker(drawList, frame, mouseX);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            target = hovered;
            dragging = true;
        }
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_DelayNormal)) {
            preview.Show(hovered);
        }
    } else {
        preview.Pause();
    }
    // Comes after the hover marker, so the current position stays visible where the two meet.
    DrawMarker(drawList, frame, x);
    return target ? target : FollowDrag(frame, position);
}

std::optional<double> SeekBar::FollowDrag(const ImRect& frame, double position)
{
    dragging = dragging && ImGui::IsMouseDown(ImGuiMouseButton_Left);
    const double moved = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left).x;
    if (!dragging || moved == 0.0) {
        return {};
    }
    // The caller's next position already holds this movement, so the delta has to start again from
    // zero or it would be added twice.
    ImGui::ResetMouseDragDelta(ImGuiMouseButton_Left);

    const float mouseX = ImGui::GetMousePos().x;
    // Past either end the mouse decides alone. Within the bar the movement is added: 20 pixels on
    // a width of 400 take 0.5 to 0.55.
    if (mouseX < frame.Min.x) {
        return 0.0;
    }
    return mouseX > frame.Max.x ? 1.0 : std::clamp(position + moved / frame.GetWidth(), 0.0, 1.0);
}
