/*
 * Draws a fine grid of single frames and a coarse one of about a tenth of a second, then the
 * script above them. Grid, steps and snapping distance use the user's frame rate while the
 * override is on, and the player's otherwise. Changing the rate also moves the player onto the new
 * grid.
 */
#include "editor/overlays/FrameOverlay.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "media/player/VideoPlayer.h"

#include <cmath>

namespace {

constexpr float MinFps = 1.f;
constexpr float MaxFps = 150.f;

/// A grid fades as more of its intervals come into view, and is left out when there are too many.
struct GridStyle
{
    float mostIntervals;
    float invisibleAt;
    float thickness;
};

constexpr GridStyle FineGrid{.mostIntervals = 300.f, .invisibleAt = 400.f, .thickness = 1.f};
constexpr GridStyle CoarseGrid{.mostIntervals = 120.f, .invisibleAt = 150.f, .thickness = 3.f};
/// The coarse grid's interval is the whole number of frames nearest to this.
constexpr float CoarseSeconds = 0.1f;

void DrawGrid(const OverlayDrawingCtx& ctx, float interval, const GridStyle& style)
{
    const float intervals = ctx.visibleTime / interval;
    // Written as a negation so that NaN is turned away too. An interval of 0 makes the quotient
    // infinite and ends here as well.
    if (!(intervals > 0.f && intervals <= style.mostIntervals)) {
        return;
    }
    // 200 fine intervals give an alpha of (1 - 200 / 400) * 255 = 127. `mostIntervals` must stay
    // below `invisibleAt`, or alpha could turn negative.
    const ImU32 color = IM_COL32(80, 80, 80, static_cast<int>((1.f - intervals / style.invisibleAt) * 255.f));
    // The time from the last grid line to the left edge. Starting that far back keeps the lines
    // fixed to the video while the lane scrolls.
    const float phase = std::fmod(ctx.offsetTime, interval);
    for (int line = 0; line < static_cast<int>(intervals + 2.f); ++line) {
        const float fromLeftEdge = static_cast<float>(line) * interval - phase;
        ctx.DrawVerticalLine(ctx.XOfFraction(fromLeftEdge / ctx.visibleTime), color, style.thickness);
    }
}

} // namespace

void FrameOverlay::DrawSettings()
{
    // Each toggle starts again from the player's own rate, so switching the override on does not
    // change the grid at first.
    if (ImGui::Checkbox(TrLabel(Tr::FPS_OVERRIDE, "FPS_OVERRIDE_ENABLE").c_str(), &fpsOverrideEnabled)) {
        fpsOverride = player.Fps();
    }
    if (!fpsOverrideEnabled) {
        return;
    }
    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::FPS_OVERRIDE));
    if (ImGui::InputFloat(TrLabel(Tr::FPS_OVERRIDE, "FPS_OVERRIDE").c_str(), &fpsOverride, 1.f, 10.f, "%.3f")) {
        fpsOverride = std::clamp(fpsOverride, MinFps, MaxFps);
        SnapPlayerToFrame();
    }
}

void FrameOverlay::SnapPlayerToFrame()
{
    const double frameTime = 1.0 / fpsOverride;
    // At 25 fps, 1.03 s is frame 25.75, which rounds to 26 and so to 1.04 s.
    player.SetPositionExact(std::round(player.CurrentTime() / frameTime) * frameTime, true);
}

void FrameOverlay::DrawScriptPositionContent(const OverlayDrawingCtx& ctx)
{
    const float fps = fpsOverrideEnabled ? fpsOverride : player.Fps();
    const float frameTime = FrameTime(player.FrameTime());
    DrawGrid(ctx, frameTime, FineGrid);
    // 24 fps gives round(2.4) = 2 frames. Below 5 fps this can round to 0, and `DrawGrid` then
    // draws nothing.
    DrawGrid(ctx, std::round(fps * CoarseSeconds) * frameTime, CoarseGrid);

    DrawHeightLines(ctx);
    DrawAudioWaveform(ctx);
    DrawActionLines(ctx);
    DrawActionPoints(ctx);
    DrawSecondsLabel(ctx);
    DrawScriptLabel(ctx);

    if (State().SyncLineEnable) {
        const auto reportedTime = static_cast<float>(player.CurrentPlayerPosition() * player.Duration());
        ctx.DrawVerticalLine(ctx.XOf(reportedTime), IM_COL32(255, 0, 0, 255), 1.f);
    }
}

void FrameOverlay::NextFrame()
{
    if (fpsOverrideEnabled) {
        player.SeekRelative(1.f / fpsOverride);
    } else {
        player.NextFrame();
    }
}

void FrameOverlay::PreviousFrame()
{
    if (fpsOverrideEnabled) {
        player.SeekRelative(-1.f / fpsOverride);
    } else {
        player.PreviousFrame();
    }
}

float FrameOverlay::FrameTime(float playerFrameTime) const
{
    return fpsOverrideEnabled ? 1.f / fpsOverride : playerFrameTime;
}
