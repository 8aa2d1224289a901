/*
 * Starts the player, draws its controls, and reacts to its events and to the controller's
 * triggers. Opening media only marks the saved position as pending; the duration event that
 * follows stores the length, restores the position and asks for a new heatmap. The next drawing of
 * the controls that is due answers that request. The controls are created by the playback
 * start-up, which must have succeeded before anything is drawn.
 */
#include "app/QuorvexApp.h"
#include "core/events/EventBus.h"
#include "core/log/Logger.h"

#include <SDL_gamecontroller.h>

bool QuorvexApp::InitPlayback()
{
    if (!player.Init(Preferences().forceHwDecoding)) {
        QVX_LOG_ERROR("Failed to initialize videoplayer.");
        return false;
    }
    player.SetPaused(true);
    playerWindow = std::make_unique<VideoPlayerWindow>(player);
    playerControls = std::make_unique<PlayerControls>(player, currentProject, Preferences().forceHwDecoding);

    Listen(SDL_CONTROLLERAXISMOTION, &QuorvexApp::OnControllerAxis);
    Listen(&QuorvexApp::OnVideoLoaded);
    Listen(&QuorvexApp::OnDurationChange);
    Listen(&QuorvexApp::OnPlayPauseChange);
    return true;
}

void QuorvexApp::OpenMedia(const std::filesystem::path& path)
{
    player.OpenVideo(path);
    positionRestorePending = true;
}

void QuorvexApp::CloseMedia()
{
    player.CloseVideo();
    positionRestorePending = false;
}

void QuorvexApp::DrawPlayerControls()
{
    playerControls->DrawControls();
    // A refresh walks the whole script, and a recording or a drag asks for one in every frame.
    constexpr double SecondsBetweenRefreshes = 0.1;
    // The time is tested first, so a request that comes too early keeps its flag. After a refresh
    // at 5.00 s, one made at 5.03 s waits for the first frame from 5.10 s on.
    if (ImGui::GetTime() >= nextHeatmapTime && std::exchange(frameFlags.heatmapRefreshRequested, false)) {
        nextHeatmapTime = ImGui::GetTime() + SecondsBetweenRefreshes;
        const FunscriptArray none;
        const auto script = ActiveScript();
        playerControls->Heatmap().Update(static_cast<float>(player.Duration()), script ? script->Actions() : none);
    }
    playerControls->DrawTimeline();
}

void QuorvexApp::OnVideoLoaded(const VideoLoadedEvent&)
{
    if (player.VideoLoaded()) {
        project->State().metadata.duration = player.Duration();
    }
}

void QuorvexApp::OnDurationChange(const DurationChangeEvent& event)
{
    // The event may have been on its way while other media was opened.
    if (event.playerKind != VideoPlayerKind::Main || !player.VideoLoaded()) {
        return;
    }
    project->State().metadata.duration = player.Duration();
    // The exchange clears the flag, so a later duration event for the same media doesn't throw the
    // user back to the saved position.
    if (std::exchange(positionRestorePending, false)) {
        player.SetPositionExact(project->State().lastPlayerPosition);
    }
    frameFlags.heatmapRefreshRequested = true;
}

void QuorvexApp::OnPlayPauseChange(const PlayPauseChangeEvent& event)
{
    if (!event.paused) {
        WakeUp();
    }
}

void QuorvexApp::OnControllerAxis(const SDL_Event& event)
{
    const SDL_ControllerAxisEvent& motion = event.caxis;
    if (frameFlags.controllerSpeedOverride) {
        frameFlags.controllerSpeedOverride = motion.axis != lastTriggerAxis || motion.value > 0;
        return;
    }
    const bool slower = motion.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (motion.value < 0 || (!slower && motion.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
        return;
    }
    // Pressure runs from 0 to 1. A trigger pressed halfway gives a speed of about 0.5 on the left
    // and 1.5 on the right, and a released one gives 1.
    const float pressure = static_cast<float>(motion.value) / SDL_JOYSTICK_AXIS_MAX;
    player.SetSpeed(slower ? 1.f - pressure : 1.f + pressure);
    lastTriggerAxis = motion.axis;
}
