/*
 * Moves the player between actions and frames, switches the active script, and adds chapters and
 * bookmarks at the current time. The searches give an optional time or index, and an empty one
 * leaves the player or the active script as it was.
 */
#include "editor/editing/Navigation.h"

#include "app/QuorvexApp.h"
#include "core/util/Paths.h"

#include <imgui.h>

void QuorvexApp::SeekTo(std::optional<float> time)
{
    if (time) {
        player.SetPositionExact(*time);
    }
}

void QuorvexApp::GoToAction(Direction direction)
{
    if (const auto script = ActiveScript()) {
        SeekTo(Navigation::AdjacentActionTime(*script, player.CurrentTime(), direction));
    }
}

void QuorvexApp::GoToActionOfAnyScript(Direction direction)
{
    SeekTo(Navigation::AdjacentActionTime(project->Funscripts(), player.CurrentTime(), direction));
}

void QuorvexApp::StepFrame(Direction direction)
{
    // Single frames are stepped only while paused. The overlay decides how far a step goes.
    if (!player.IsPaused()) {
        return;
    }
    if (direction == Direction::Forward) {
        scripting.Overlay().NextFrame();
    } else {
        scripting.Overlay().PreviousFrame();
    }
}

void QuorvexApp::FastStep(Direction direction)
{
    const int frames = Preferences().fastStepAmount;
    // The sign carries the direction: an amount of 6 seeks by 6 frames forward or by -6 backward.
    player.SeekFrames(direction == Direction::Forward ? frames : -frames);
}

void QuorvexApp::SyncTimeWithPlayer()
{
    player.SetPositionPercent(player.CurrentPlayerPosition());
}

void QuorvexApp::CycleScripts(Direction direction)
{
    if (const auto index = Navigation::AdjacentEnabledScript(project->Funscripts(), project->ActiveIdx(), direction)) {
        SetActiveScript(*index);
    }
}

void QuorvexApp::CreateChapter()
{
    const auto time = static_cast<float>(player.CurrentTime());
    if (project->IsValid() && project->Chapters().AddChapter(time, static_cast<float>(player.Duration()))) {
        QVX_EventBus::Enqueue<ChapterStateChanged>();
    }
}

void QuorvexApp::CreateBookmark()
{
    if (project->IsValid() && project->Chapters().AddBookmark(static_cast<float>(player.CurrentTime()))) {
        QVX_EventBus::Enqueue<ChapterStateChanged>();
    }
}

void QuorvexApp::SaveFrameAsImage()
{
    player.SaveFrameToImage(Util::UserDataPath("screenshot"));
}

void QuorvexApp::ToggleControllerNavigation()
{
    // XOR flips this one flag and leaves the other ImGui settings alone.
    ImGui::GetIO().ConfigFlags ^= ImGuiConfigFlags_NavEnableGamepad;
}
