/*
 * Keeps a second player on the main player's media and shows its picture with the time under the
 * mouse. Bus events only note or drop a path; `Update` opens it later, once the main player has
 * settled. `Show` moves that player and draws the tooltip.
 */
#include "media/controls/SeekPreview.h"

#include "core/events/EventBus.h"
#include "core/util/Format.h"

#include <imgui.h>

#include <cmath>
#include <utility>

namespace {

constexpr std::chrono::seconds PlayTimeBetweenMoves{1};
constexpr float HeightInLines = 7.f;
constexpr float AspectRatio = 16.f / 9.f;

std::string WholeSeconds(double time)
{
    return Util::FormatClockTime(static_cast<float>(time), Util::ClockPrecision::Seconds);
}

} // namespace

SeekPreview::SeekPreview(const VideoPlayer& mainPlayer, bool hwDecoding)
    : mainPlayer(mainPlayer), hwDecoding(hwDecoding)
{
    loadedSubscription = QVX_EventBus::Subscribe<VideoLoadedEvent>([this](const VideoLoadedEvent& event) {
        if (event.playerKind == VideoPlayerKind::Main) {
            pendingPath = event.videoPath;
        }
    });
    closedSubscription = QVX_EventBus::Subscribe<VideoClosedEvent>([this](const VideoClosedEvent& event) {
        if (event.playerKind == VideoPlayerKind::Main) {
            // Drops media that still waits, or the next `Update` could open it after the close.
            pendingPath.clear();
            player.CloseVideo();
        }
    });
}

void SeekPreview::Update()
{
    if (!pendingPath.empty() && mainPlayer.IsSettled()) {
        Open();
    }
    player.Update();
}

void SeekPreview::Open()
{
    // Emptied before the attempt, so a failed `Init` is not repeated in every frame.
    const std::filesystem::path path = std::exchange(pendingPath, {});
    if (player.Init(hwDecoding)) {
        player.OpenVideo(path);
        player.SetVolume(0.f);
    }
}

void SeekPreview::Show(double position)
{
    const auto now = std::chrono::steady_clock::now();
    // Moves at most once a second, so that the media plays on in between instead of seeking in
    // every frame.
    if (player.HasImage() && now - lastMove >= PlayTimeBetweenMoves) {
        player.SetPaused(false);
        player.SetPositionPercent(position);
        lastMove = now;
    }

    if (!ImGui::BeginTooltip()) {
        return;
    }
    if (player.HasImage()) {
        ImGui::Image(player.FrameTexture()->UiId(), ImVec2(AspectRatio, 1.f) * HeightInLines * ImGui::GetFontSize());
    }
    const double time = position * mainPlayer.Duration();
    // At 60 seconds, pointing at 90 gives a plus and 30 seconds, pointing at 45 a minus and 15.
    // The sign is printed apart, hence the absolute value.
    const double ahead = time - mainPlayer.CurrentTime();
    ImGui::Text("%s (%c%s)", WholeSeconds(time).c_str(), ahead > 0.0 ? '+' : '-',
                WholeSeconds(std::abs(ahead)).c_str());
    ImGui::EndTooltip();
}
