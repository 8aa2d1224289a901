// What the application does when a component or SDL reports something.

#include "app/QuorvexApp.h"
#include "app/windows/Alerts.h"
#include "editor/timeline/TimelineEdits.h"
#include "funscript/script/FunscriptEvents.h"
#include "media/chapters/ClipExport.h"
#include "media/chapters/ExportClipForChapter.h"

void QuorvexApp::SubscribeListeners()
{
    // The parameter type of a handler says which of the editor's own events it wants. SDL's
    // handlers all take an `SDL_Event`, so their type has to be named.
    Listen(&QuorvexApp::OnFunscriptActionsChanged);
    Listen(SDL_DROPFILE, &QuorvexApp::OnDropFile);
    Listen(SDL_CONTROLLERAXISMOTION, &QuorvexApp::OnControllerAxis);
    Listen(&QuorvexApp::OnVideoLoaded);
    Listen(&QuorvexApp::OnDurationChange);
    Listen(&QuorvexApp::OnPlayPauseChange);
    Listen(&QuorvexApp::OnFunscriptActionShouldMove);
    Listen(&QuorvexApp::OnFunscriptActionClicked);
    Listen(&QuorvexApp::OnFunscriptActionShouldCreate);
    Listen(&QuorvexApp::OnShouldSetTime);
    Listen(&QuorvexApp::OnShouldSelectTime);
    Listen(&QuorvexApp::OnShouldChangeActiveScript);
    Listen(&QuorvexApp::OnExportClipForChapter);
}

void QuorvexApp::Listen(SDL_EventType type, void (QuorvexApp::*handler)(const SDL_Event&))
{
    // The handler is bound to `this`, so the subscription must not outlast the app.
    subscriptions.push_back(QVX_EventBus::SubscribeSdl(type, std::bind_front(handler, this)));
}

void QuorvexApp::OnFunscriptActionsChanged(const FunscriptActionsChangedEvent& event)
{
    // The event does not keep the script alive, and by now it may be gone or belong to no open
    // project. The extensions, which know scripts by index, are then not told, but the heatmap is
    // refreshed all the same.
    const std::shared_ptr<Funscript> script = event.script.lock();
    if (const auto index = script ? project->IndexOf(*script) : std::nullopt) {
        extensions->ScriptChanged(*index);
    }
    frameFlags.heatmapRefreshRequested = true;
}

void QuorvexApp::OnDropFile(const SDL_Event& event)
{
    OpenFile(event.drop.file);
}

void QuorvexApp::OnControllerAxis(const SDL_Event& event)
{
    // Most movements of a stick or trigger set no speed; the result is then empty and the player
    // keeps the one it has.
    if (const auto speed = controllerSpeed.OnAxis(event.caxis.axis, event.caxis.value)) {
        player.SetSpeed(*speed);
    }
}

void QuorvexApp::OnVideoLoaded(const VideoLoadedEvent&)
{
    // Asks the player for its present state, as the event itself is not looked at.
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
    // The flag is cleared as it is read, so the saved position is restored once. A later change of
    // duration would otherwise throw the user back to it.
    if (std::exchange(positionRestorePending, false)) {
        player.SetPositionExact(project->State().lastPlayerPosition);
    }
    // The heatmap is computed over the duration, so it is out of date even if the script is
    // unchanged.
    frameFlags.heatmapRefreshRequested = true;
}

void QuorvexApp::OnPlayPauseChange(const PlayPauseChangeEvent& event)
{
    // Playback must not go on at the idle frame rate. A pause needs nothing here, since `Run`
    // finds out for itself when to become idle.
    if (!event.paused) {
        WakeUp();
    }
}

void QuorvexApp::OnFunscriptActionShouldMove(const FunscriptActionShouldMoveEvent& event)
{
    TimelineEdits::Move(event, undoSystem);
}

void QuorvexApp::OnFunscriptActionClicked(const FunscriptActionClickedEvent& event)
{
    // The UI's keys are still those of the frame of the click, whereas SDL's may have moved on.
    if (ImGui::GetIO().KeyCtrl) {
        TimelineEdits::ToggleSelection(event);
    } else {
        // Without Ctrl a click leaves the selection as it is and takes the player to the action.
        player.SetPositionExact(event.action.at);
    }
}

void QuorvexApp::OnFunscriptActionShouldCreate(const FunscriptActionShouldCreateEvent& event)
{
    // The frame time comes from the scripting mode, as it does for moves in `OverlayStep`.
    TimelineEdits::Create(event, undoSystem, scripting.FrameTime());
}

void QuorvexApp::OnShouldSetTime(const ShouldSetTimeEvent& event)
{
    player.SetPositionExact(event.newTime);
}

void QuorvexApp::OnShouldSelectTime(const FunscriptShouldSelectTimeEvent& event)
{
    TimelineEdits::SelectTime(event);
}

void QuorvexApp::OnShouldChangeActiveScript(const ShouldChangeActiveScriptEvent& event)
{
    SetActiveScript(event.activeIdx);
}

void QuorvexApp::OnExportClipForChapter(const ExportClipForChapter& event)
{
    // The folder is chosen after this handler has returned, so the chapter is copied out of the
    // event. The project and the video path are read when the answer comes, which is why the
    // callback is wrapped in `ForThisProject`.
    const auto exportTo = [this, chapter = event.chapter](const std::filesystem::path& folder) {
        Alerts::Report(Tr::EXPORT_FAILED, ClipExport::ExportClip(chapter, *project, player.VideoPath(), folder));
    };
    Util::OpenDirectoryDialog(TrText(Tr::CHOOSE_OUTPUT_DIR), State().lastPath, ForThisProject(exportTo));
}
