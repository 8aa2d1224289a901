/*
 * Draws the player's control and timeline windows, and renders the heatmap with its chapters into
 * a bitmap. DrawControls and DrawTimeline are immediate-mode code that reads the player's state in
 * each call and passes clicks straight back to it. What has to last longer is kept in members: the
 * mute state and the volume before it, the last speed measurement, and whether playback should go
 * on after a seek. The same chapter strip serves both the timeline and the bitmap.
 */
#include "media/controls/PlayerControls.h"

#include "core/text/Localization.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"
#include "core/util/Format.h"
#include "media/gl/OffscreenUi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double JumpSeconds = 3.0;
constexpr float SpeedStep = 0.1f;
constexpr float WholeWidth = -1.f;
constexpr std::chrono::seconds MeasuringPeriod{1};

bool ColumnButton(const char* label)
{
    // In ImGui a negative width reaches to the right edge, here that of the column.
    const bool clicked = ImGui::Button(label, {WholeWidth, 0.f});
    ImGui::NextColumn();
    return clicked;
}

/// Makes the column as wide as its last item and a gap, and goes on to the next.
void EndFittedColumn(float gap = ImGui::GetStyle().ItemSpacing.x)
{
    // Has to run before NextColumn, while the item to be measured is still the last one. The index
    // -1 means the current column.
    ImGui::SetColumnWidth(-1, ImGui::GetItemRectSize().x + gap);
    ImGui::NextColumn();
}

bool FittedColumnButton(const char* label)
{
    const bool clicked = ImGui::Button(label);
    EndFittedColumn();
    return clicked;
}

int BitmapSize(int64_t wanted)
{
    constexpr int MinSize = 32;
    // The lower limit also catches zero and negative sizes: both -5 and 10 become 32.
    return static_cast<int>(std::clamp<int64_t>(wanted, MinSize, OffscreenUi::MaxSize));
}

} // namespace

PlayerControls::PlayerControls(VideoPlayer& player, ProjectLookup project, bool hwDecoding)
    : player(player), preview(player, hwDecoding), chapterStrip(player, std::move(project))
{}

void PlayerControls::DrawControls()
{
    // Stands outside the window's `if`, so the player is kept silent even while the window is
    // collapsed.
    KeepMuted();
    if (ImGui::Begin(TrLabel(Tr::CONTROLS, "CONTROLS").c_str())) {
        DrawTransport();
        DrawVolume();
    }
    ImGui::End();
}

void PlayerControls::DrawTransport()
{
    ImGui::Columns(5, "Transport", false);
    if (ColumnButton(Icon::StepBackward)) {
        player.PreviousFrame();
    }
    if (ColumnButton(Icon::Backward)) {
        player.SeekRelative(-JumpSeconds);
    }
    if (ColumnButton(player.IsPaused() ? Icon::Play : Icon::Pause)) {
        player.SetPaused(!player.IsPaused());
    }
    if (ColumnButton(Icon::Forward)) {
        player.SeekRelative(JumpSeconds);
    }
    if (ColumnButton(Icon::StepForward)) {
        player.NextFrame();
    }
    ImGui::Columns(1);
}

void PlayerControls::KeepMuted()
{
    // Opening a file puts the player back to the default volume, also while the box is ticked.
    if (mute && player.Volume() != 0.f) {
        player.SetVolume(0.f);
    }
}

void PlayerControls::DrawVolume()
{
    constexpr float MuteGap = 10.f;
    ImGui::Columns(2, "Volume", false);
    if (ImGui::Checkbox(mute ? Icon::VolumeOff : Icon::VolumeUp, &mute)) {
        if (mute) {
            // The player still has its old volume here, because the box has changed only `mute`.
            // From 0.7, ticking stores 0.7 and sets 0, and unticking sets 0.7 again.
            volumeBeforeMute = player.Volume();
        }
        player.SetVolume(mute ? 0.f : volumeBeforeMute);
    }
    EndFittedColumn(MuteGap);

    float volume = player.Volume();
    ImGui::SetNextItemWidth(WholeWidth);
    if (ImGui::SliderFloat("##Volume", &volume, 0.f, 1.f, "%.3f", ImGuiSliderFlags_AlwaysClamp)) {
        player.SetVolume(volume);
        // Moving the slider off 0 ends the muting; otherwise KeepMuted would set the volume back
        // to 0 in the next frame. Moving it to 0 does not tick the box.
        mute = mute && volume == 0.f;
    }
    ImGui::Columns(1);
}

void PlayerControls::DrawTimeline()
{
    ImGui::Begin(TrLabel(Tr::TIME, "TIME").c_str());
    // Comes before DrawTimeAndSpeed, which shows the result.
    MeasureSpeed();
    DrawTimeAndSpeed();
    DrawSeekBar();
    ImGui::Dummy({0.f, ImGui::GetFontSize() / 2.f});
    // Comes last because the strip takes the rest of the window.
    chapterStrip.Draw(static_cast<float>(player.CurrentTime()));
    ImGui::End();
}

void PlayerControls::MeasureSpeed()
{
    const auto now = std::chrono::steady_clock::now();
    if (!player.IsPaused()) {
        // While playing, the start of the measurement stays put until the period is over, and the
        // last result remains on show.
        if (now - measuredAt < MeasuringPeriod) {
            return;
        }
        // The position is a share of the duration, so this is the media time covered since the
        // last measurement. As the period is one second, it serves directly as the speed: from 0.5
        // to 0.5125 of 120 s is 1.5 s, shown as x1.5. Another period would need a division here.
        actualSpeed = std::abs(player.CurrentPosition() - measuredPosition) * player.Duration();
    }
    // Also reached in each call while paused, so a measurement after the pause starts afresh and
    // does not include it.
    measuredPosition = player.CurrentPosition();
    measuredAt = now;
}

void PlayerControls::DrawTimeAndSpeed()
{
    ImGui::Columns(5, "TimeAndSpeed", false);
    ImGui::AlignTextToFramePadding();
    ImGui::Text(" %s / %s (x%.03f)", Util::FormatClockTime(static_cast<float>(player.CurrentTime())).c_str(),
                Util::FormatClockTime(static_cast<float>(player.Duration())).c_str(), actualSpeed);
    EndFittedColumn();

    if (FittedColumnButton("1x")) {
        player.SetSpeed(1.f);
    }
    if (FittedColumnButton("-10%")) {
        player.AddSpeed(-SpeedStep);
    }
    if (FittedColumnButton("+10%")) {
        player.AddSpeed(SpeedStep);
    }

    float speed = player.CurrentSpeed();
    ImGui::SetNextItemWidth(WholeWidth);
    if (ImGui::SliderFloat("##Speed", &speed, VideoPlayer::MinSpeed, VideoPlayer::MaxSpeed, "%.3f",
                           ImGuiSliderFlags_AlwaysClamp)) {
        player.SetSpeed(speed);
    }
    QVX_Widgets::Tooltip(TrText(Tr::SPEED));
    ImGui::Columns(1);
}

void PlayerControls::DrawSeekBar()
{
    if (const auto target = seekBar.Draw(player.CurrentPosition())) {
        // Read before the seek and kept once true, so playback still resumes if the player is
        // found paused later in the same drag.
        resumeAfterSeek = resumeAfterSeek || !player.IsPaused();
        player.SetPositionPercent(*target, true);
    }
    // The exchange runs only on a release and clears the flag, so playback resumes once per drag.
    // A release elsewhere finds it false and leaves a paused player alone.
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left) && std::exchange(resumeAfterSeek, false)) {
        player.SetPaused(false);
    }
}

Bitmap PlayerControls::RenderHeatmapToBitmapWithChapters(int width, int height, int chapterHeight)
{
    constexpr ImGuiWindowFlags Bare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground;

    const auto draw = [&] {
        // The real size of the bitmap, which may differ from the one asked for because of
        // BitmapSize.
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        const float margin = ImGui::GetStyle().ItemSpacing.x + ImGui::GetStyle().FramePadding.x;
        // The chapters get their height first and the heatmap the rest. A height of 5 with 10 for
        // the chapters makes 15, is raised to 32, and leaves 22 for the heatmap.
        const float heatmapHeight = std::max(0.f, size.y - static_cast<float>(chapterHeight));
        ImGui::SetNextWindowPos({});
        ImGui::SetNextWindowSize(size);
        ImGui::Begin("##heatmapRenderChapters", nullptr, Bare);
        heatmap.DrawHeatmap(ImGui::GetWindowDrawList(), {margin, 0.f}, {size.x - margin, heatmapHeight});
        // Without this ImGui would add a gap between the placeholder for the heatmap and the
        // strip, which takes what is left below it.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2());
        ImGui::Dummy({0.f, heatmapHeight});
        // No time is given, so no chapter is outlined in the picture.
        chapterStrip.Draw(std::nullopt);
        ImGui::PopStyleVar();
        ImGui::End();
    };
    // Widened before the addition, as the sum of two large ints could overflow before it is
    // clamped.
    return OffscreenUi::Render(BitmapSize(width), BitmapSize(int64_t{height} + chapterHeight), draw,
                               ImGui::GetFontSize());
}
