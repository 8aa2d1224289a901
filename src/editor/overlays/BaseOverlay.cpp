/*
 * Supplies the default stepping and the drawing pieces that concrete overlays combine in their own
 * content methods. The pieces paint into the lane's draw list as they are called, so a later call
 * covers an earlier one. The switches for lines and points are static, and so outlast the change
 * from one overlay to another.
 */
#include "editor/overlays/BaseOverlay.h"

#include "core/text/Localization.h"
#include "editor/overlays/ScriptDrawing.h"
#include "editor/timeline/ScriptTimeline.h"
#include "funscript/script/Funscript.h"

namespace {

constexpr float FullPointSize = 8.f;
/// Beyond this visible time the points shrink and fade, so that the lines show.
constexpr float PointsFadeFrom = 20.f;
constexpr float MinPointOpacity = 0.25f;

} // namespace

float BaseOverlay::SteppingIntervalForward(float frameTime, float) const
{
    // Goes through the virtual `FrameTime`, so an overlay that overrides only that also changes
    // its steps.
    return FrameTime(frameTime);
}

float BaseOverlay::SteppingIntervalBackward(float frameTime, float) const
{
    return -FrameTime(frameTime);
}

void BaseOverlay::DrawAudioWaveform(const OverlayDrawingCtx& ctx) const
{
    timeline.DrawAudioWaveform(ctx);
}

void BaseOverlay::DrawActionLines(const OverlayDrawingCtx& ctx) const
{
    if (ShowLines) {
        ScriptDrawing::DrawLines(ctx, State());
    }
}

void BaseOverlay::DrawActionPoints(const OverlayDrawingCtx& ctx)
{
    if (!ShowPoints) {
        return;
    }
    float opacity = 1.f;
    if (ShowLines) {
        // At 40 visible seconds the scale is 20 / 40 = 0.5, which gives a radius of 4 and an
        // opacity of 0.25, the faintest still drawn. The cap at 1 keeps points from growing when
        // zoomed in.
        const float scale = std::min(PointsFadeFrom / ctx.visibleTime, 1.f);
        PointSize = FullPointSize * scale;
        opacity = scale * scale;
    }
    if (opacity >= MinPointOpacity) {
        ScriptDrawing::DrawPoints(ctx, PointSize, opacity);
    }
}

void BaseOverlay::DrawHeightLines(const OverlayDrawingCtx& ctx)
{
    constexpr int Bands = 10;
    for (int line = 1; line < Bands; ++line) {
        const bool middle = line == Bands / 2;
        const float y = ctx.canvasPos.y + ctx.canvasSize.y / Bands * static_cast<float>(line);
        ctx.drawList->AddLine({ctx.canvasPos.x, y}, {ctx.CanvasEnd().x, y},
                              middle ? IM_COL32(150, 150, 150, 255) : IM_COL32(80, 80, 80, 255), middle ? 2.f : 1.f);
    }
}

void BaseOverlay::DrawSecondsLabel(const OverlayDrawingCtx& ctx)
{
    if (!ctx.isBottomLane) {
        return;
    }
    const std::string text = Util::Format("%.2f %s", ctx.visibleTime, TrText(Tr::TIMELINE_SECONDS));
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    // Text is placed by its top left corner, so the font's height is taken off to keep it inside
    // the lane.
    const ImVec2 corner(ctx.canvasPos.x + padding.x, ctx.CanvasEnd().y - padding.y - ImGui::GetFontSize());
    ctx.drawList->AddText(corner, TextColor, text.c_str());
}

void BaseOverlay::DrawScriptLabel(const OverlayDrawingCtx& ctx)
{
    const char* title = ctx.script->Title().c_str();
    ctx.drawList->AddText(ctx.CanvasEnd() - ImGui::GetStyle().FramePadding - ImGui::CalcTextSize(title), TextColor,
                          title);
}
