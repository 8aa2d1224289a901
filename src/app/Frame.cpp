/*
 * Runs the main loop. A frame takes in events, updates the components, draws the windows and
 * presents the result, in that order, and then waits for its time to be up. Requests travel
 * between these stages as flags: handlers ask for a heatmap refresh or for the exit, and the loop
 * acts on it when it gets there. Without input, and while the player is paused, the app turns
 * idle, until `WakeUp` ends that.
 */
#include "app/QuorvexApp.h"
#include "app/shell/DockSpace.h"
#include "app/shell/FramePacing.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/ProjectWindow.h"
#include "core/events/EventBus.h"
#include "core/log/Logger.h"
#include "core/util/Paths.h"
#include "editor/windows/SpecialFunctionsWindow.h"
#include "editor/windows/StatisticsWindow.h"
#include "editor/windows/UndoHistoryWindow.h"
#include "media/chapters/ChapterManager.h"

#include <SDL_timer.h>

namespace {

bool AsksToExit(const SDL_Event& event, SDL_Window* mainWindow)
{
    // Other windows can raise close events too, so the id must be that of the main window.
    return event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                                      event.window.windowID == SDL_GetWindowID(mainWindow));
}

} // namespace

int QuorvexApp::Run()
{
    // ImGui builds a layout only inside a frame.
    BeginFrame();
    ApplyDefaultLayout();
    ui.RenderFrame();

    while (!frameFlags.exitRequested) {
        // Taken before the frame, so that the wait covers just what the frame's own work has left
        // over.
        const auto start = FramePacing::Clock::now();
        RunFrame();
        FramePacing::WaitForFrameEnd(start, Preferences().framerateLimit, idle, Preferences().vsync != 0);
        // Checked after the wait, so idling begins with the next frame. While the player runs, the
        // app stays awake however long ago the last input was.
        if (FramePacing::IsIdleDue(SDL_GetTicks(), lastInputTicks) && player.IsPaused()) {
            idle = true;
        }
    }
    return 0;
}

void QuorvexApp::ApplyDefaultLayout()
{
    // A layout that the user already has is left alone.
    if (Util::FileExists(ui.LayoutFile())) {
        return;
    }
    QVX_LOG_INFO("imgui.ini was not found...");
    QVX_LOG_INFO("Setting default layout.");
    DockSpace::BuildDefaultLayout();
    simulator.CenterSimulator();
}

void QuorvexApp::RunFrame()
{
    // Has to precede `BeginFrame`, so that ImGui sees this frame's input when the frame begins.
    PollEvents();
    BeginFrame();
    UpdateComponents();
    DrawWindows();
    Present();
}

void QuorvexApp::PollEvents()
{
    // Closing the window raises both a close and a quit event, and the user is to be asked only once.
    bool exitAsked = false;
    QVX_SDL_Event event;
    while (SDL_PollEvent(&event.sdl)) {
        ui.ProcessEvent(event.sdl);
        // The flag lasts for one call, so a close event in a later frame asks again.
        if (!exitAsked && AsksToExit(event.sdl, window.Handle())) {
            exitAsked = true;
            RequestExit();
        }
        if (FramePacing::IsUserInput(event.sdl)) {
            WakeUp();
        }
        QVX_EventBus::Dispatch(event);
    }
    // Runs after the SDL queue is empty, so that events which the handlers above have queued are
    // dealt with before the frame is built.
    QVX_EventBus::Process();
}

void QuorvexApp::BeginFrame()
{
    ui.BeginFrame(static_cast<float>(Preferences().defaultFontSize), *gamepad);
}

void QuorvexApp::UpdateComponents()
{
    keybindings.ProcessTriggers();
    extensions->Update();
    player.Update();
    playerControls->UpdatePreview();
    scripting.Update();
    scriptTimeline.Update();
    if (project->IsValid()) {
        // Idle time is not counted as time spent on the project.
        project->State().activeTimer += idle ? 0.f : ImGui::GetIO().DeltaTime;
        project->Update();
    }
    if (frameFlags.autoBackup) {
        AutoBackup();
    }
    webApi->Update();
}

void QuorvexApp::DrawWindows()
{
    DockSpace::Show();
    mainMenu.ShowMainMenuBar();
    modalTask.Show();
    ffmpegDownload.Show();
    ShowAboutWindow(&aboutWindowOpen);
    ShowSpecialFunctionsWindow(&State().showSpecialFunctions, *specialFunctions);
    ShowUndoHistoryWindow(&State().showHistory, undoSystem);
    ShowSimulator();
    ShowMetadataEditor();
    webApi->ShowWindow(&State().showWsApi);
    scripting.DrawScriptingMode();
    ShowProjectWindow(currentProject, &projectWindowOpen);
    extensions->ShowWindows();
    QVX_Logger::ShowLogWindow(&State().showDebugLog);
    keybindings.ShowWindow();
    ChapterManager::Show(project->Chapters(), &State().showChapterManager);
    preferences.Show();
    playerControls->DrawControls();
    // Comes before the timeline is drawn, so that a refreshed heatmap appears in this frame.
    RefreshHeatmapIfDue();
    playerControls->DrawTimeline();
    // Its gestures edit, and while no project is open there is nothing to edit.
    if (project->IsValid()) {
        scriptTimeline.ShowScriptPositions(player, scripting.Overlay(), *project);
    }
    // The pointer can be null. The temporary owner lives until the call has returned, so the
    // script cannot vanish during it.
    ShowStatisticsWindow(&State().showStatistics, ActiveScript().get(), static_cast<float>(player.CurrentTime()));
    ShowActionEditor();
    if (metricsWindowOpen) {
        ImGui::ShowMetricsWindow(&metricsWindowOpen);
    }
    playerWindow->Draw(State().showVideo);
}

void QuorvexApp::ShowSimulator()
{
    simulator.ShowSimulator(&State().showSimulator, ActiveScript().get(), static_cast<float>(player.CurrentTime()),
                            scripting.Overlay().State().SplineMode);
}

void QuorvexApp::ShowMetadataEditor()
{
    // What it would change while no project is open belongs to none, and is asked about and never saved.
    if (!metadataEditorOpen || !project->IsValid()) {
        return;
    }
    FunscriptMetadata& metadata = project->State().metadata;
    // Set before the window is shown, so that the user sees the duration of the present media.
    metadata.duration = player.Duration();
    if (metadataEditor.ShowMetadataEditor(&metadataEditorOpen, metadata)) {
        QVX_EventBus::Enqueue<MetadataChanged>();
    }
}

void QuorvexApp::RefreshHeatmapIfDue()
{
    // A refresh walks the whole script, and a recording or a drag asks for one in every frame.
    constexpr double SecondsBetweenRefreshes = 0.1;
    // The time is checked first, so a request that comes too early stays set. After a refresh at
    // 5.00 s, one made at 5.03 s is served in the first frame from 5.10 s on.
    if (ImGui::GetTime() >= nextHeatmapTime && std::exchange(frameFlags.heatmapRefreshRequested, false)) {
        nextHeatmapTime = ImGui::GetTime() + SecondsBetweenRefreshes;
        // Without an active script the heatmap is updated with no actions, or it would go on
        // showing the last script.
        const FunscriptArray none;
        const auto script = ActiveScript();
        playerControls->Heatmap().Update(static_cast<float>(player.Duration()), script ? script->Actions() : none);
    }
}

void QuorvexApp::ShowActionEditor()
{
    const auto script = ActiveScript();
    const auto time = static_cast<float>(player.CurrentTime());
    // True if the player is paused and the script has no action close enough to count as being on
    // the same frame.
    const bool onFreeFrame =
        player.IsPaused() && script && !script->Actions().GetClosestAction(time, scripting.SameFrameDistance());
    if (const auto position = actionEditor.Show(&State().showActionEditor, onFreeFrame)) {
        AddEditAction(*position);
    }
}

void QuorvexApp::Present()
{
    ui.RenderFrame();
    QVX_Logger::Flush();
    window.SwapBuffers();
    // Follows the swap because it reports that the frame has been handed over for display.
    player.NotifySwap();
}

void QuorvexApp::WakeUp()
{
    // Clearing the flag alone would not last: with the old time, the check in `Run` could turn the
    // app idle again after the same frame.
    lastInputTicks = SDL_GetTicks();
    idle = false;
}
