#include "editor/overlays/ScriptDrawing.h"

#include "funscript/script/Funscript.h"
#include "media/heatmap/FunscriptHeatmap.h"

#include <array>
#include <vector>

namespace ScriptDrawing {
namespace {

using Thinning::Corner;
using Thinning::Mark;

constexpr ImU32 OutlineColor = IM_COL32_BLACK;
constexpr ImU32 SelectedLineColor = IM_COL32(3, 194, 252, 255);
constexpr float OutlineThickness = 7.f;
constexpr float LineThickness = 3.f;

constexpr float SplineSamplesPerPixel = 150.f / 2000.f;
constexpr float MinSplineSamples = 3.f;
/// A curve that leaves the lane on the right is sampled this far past the edge, in seconds.
constexpr float SplineOverrun = 0.001f;

/// The share of a point's radius inside its black rim.
constexpr float PointCore = 0.7f;
/// Points that have shrunk to nothing would hide a crowd's peaks, which have no neighbours to add to them.
constexpr float MinCrowdRadius = 1.5f;

/// A straight line that waits until every outline is drawn, so that none of them covers it.
struct ColoredLine
{
    ImVec2 from;
    ImVec2 to;
    ImU32 color;
};

/// False, with nothing drawn, when too little of the segment is visible for a curve to show.
bool DrawSplineSegment(const OverlayDrawingCtx& ctx, float from, float to, ImU32 color)
{
    const float start = std::max(from, ctx.offsetTime);
    const float overrun = from >= ctx.offsetTime ? SplineOverrun : 0.f;
    const float end = to <= ctx.EndTime() ? to : ctx.EndTime() + overrun;
    const float samples = (end - start) / ctx.visibleTime * (ctx.canvasSize.x * SplineSamplesPerPixel);
    if (samples < MinSplineSamples) {
        return false;
    }

    std::vector<ImVec2> path;
    const auto addPoint = [&](float time) {
        path.emplace_back(ctx.XOf(time), ctx.YOf(ctx.script->GetSplinePositionAtTime(time)));
    };
    const float step = (end - start) / samples;
    for (float sample = 0.f; sample < samples; ++sample) {
        if (const float time = start + sample * step; time < std::min(end, to)) {
            addPoint(time);
        }
    }
    addPoint(to);

    const int count = static_cast<int>(path.size());
    ctx.drawList->AddPolyline(path.data(), count, OutlineColor, ImDrawFlags_None, OutlineThickness);
    ctx.drawList->AddPolyline(path.data(), count, color, ImDrawFlags_None, LineThickness);
    return true;
}

/// A diamond, stretched upright when the mark stands for several positions.
void DrawMark(const OverlayDrawingCtx& ctx, const Mark& mark, float radius, ImU32 color)
{
    constexpr int DiamondCorners = 4;
    if (mark.crowded) {
        radius = std::max(radius, MinCrowdRadius);
    }
    const ImVec2 top = ctx.PointOf({mark.at, mark.high});
    if (mark.low == mark.high) {
        ctx.drawList->AddCircleFilled(top, radius, color, DiamondCorners);
        return;
    }
    const ImVec2 bottom = ctx.PointOf({mark.at, mark.low});
    const ImVec2 right(radius, 0.f);
    const ImVec2 down(0.f, radius);
    const std::array outline{top - down, top + right, bottom + right, bottom + down, bottom - right, top - right};
    ctx.drawList->AddConvexPolyFilled(outline.data(), outline.size(), color);
}

} // namespace

ImU32 SpeedColor(float speed, const BaseOverlayState& state)
{
    if (state.ShowMaxSpeedHighlight && speed >= state.MaxSpeedPerSecond) {
        return state.MaxSpeedColor;
    }
    return ImColor(FunscriptHeatmap::SpeedGradient().At(speed / FunscriptHeatmap::MaxSpeed));
}

void DrawLines(const OverlayDrawingCtx& ctx, const BaseOverlayState& state)
{
    std::vector<ColoredLine> lines;
    lines.reserve(ctx.actions.corners.size() + ctx.selection.corners.size());

    const auto drawSegments = [&](std::span<const Corner> corners, bool selected) {
        for (size_t index = 1; index < corners.size(); ++index) {
            const Corner& from = corners[index - 1];
            const Corner& to = corners[index];
            const ImU32 color = selected ? SelectedLineColor : SpeedColor(to.speed, state);
            if (state.SplineMode && DrawSplineSegment(ctx, from.at, to.at, color)) {
                continue;
            }
            lines.push_back({ctx.PointOf(from.Action()), ctx.PointOf(to.Action()), color});
            if (!selected) {
                ctx.drawList->AddLine(lines.back().from, lines.back().to, OutlineColor, OutlineThickness);
            }
        }
    };
    drawSegments(ctx.actions.corners, false);
    drawSegments(ctx.selection.corners, true);

    for (const ColoredLine& line : lines) {
        ctx.drawList->AddLine(line.from, line.to, line.color, LineThickness);
    }
}

void DrawPoints(const OverlayDrawingCtx& ctx, float radius, float opacity)
{
    const int alpha = static_cast<int>(opacity * 255.f);
    const ImU32 rimColor = IM_COL32(0, 0, 0, alpha);

    // In a crowd each rim would hide the point before it, so these go under all the points.
    for (const Mark& mark : ctx.actions.marks) {
        if (mark.crowded) {
            DrawMark(ctx, mark, radius, rimColor);
        }
    }
    for (const Mark& mark : ctx.actions.marks) {
        if (!mark.crowded) {
            DrawMark(ctx, mark, radius, rimColor);
        }
        DrawMark(ctx, mark, PointCore * radius, IM_COL32(255, 0, 0, alpha));
    }
    for (const Mark& mark : ctx.selection.marks) {
        DrawMark(ctx, mark, PointCore * radius, IM_COL32(11, 252, 3, alpha));
    }
}

} // namespace ScriptDrawing
