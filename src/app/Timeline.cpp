// The timeline and the simulator in the application: what the gestures on the lanes ask for is carried out here.

#include "app/QuorvexApp.h"
#include "editor/timeline/TimelineEdits.h"

void QuorvexApp::InitTimeline()
{
    scriptTimeline.Init();
    Listen(&QuorvexApp::OnFunscriptActionShouldMove);
    Listen(&QuorvexApp::OnFunscriptActionClicked);
    Listen(&QuorvexApp::OnFunscriptActionShouldCreate);
    Listen(&QuorvexApp::OnShouldSetTime);
    Listen(&QuorvexApp::OnShouldSelectTime);
    Listen(&QuorvexApp::OnShouldChangeActiveScript);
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
        player.SetPositionExact(event.action.at);
    }
}

void QuorvexApp::OnFunscriptActionShouldCreate(const FunscriptActionShouldCreateEvent& event)
{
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

void QuorvexApp::ShowSimulator()
{
    simulator.ShowSimulator(&State().showSimulator, ActiveScript().get(), static_cast<float>(player.CurrentTime()),
                            scripting.Overlay().State().SplineMode);
}
