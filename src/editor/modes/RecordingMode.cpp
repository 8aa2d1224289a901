/*
 * Records a take while the video plays. `Update` drives it: a pause ends the take, a script lost
 * from the project interrupts it, and otherwise a take is started if needed and an action is
 * written to each track. `tracks` is the central state, and being non-empty is what recording
 * means. Stick movements arrive through an event subscription and are only read when a position is
 * needed, whereas the mouse value comes from the simulator.
 */
#include "editor/modes/RecordingMode.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "editor/simulator/ScriptSimulator.h"
#include "funscript/undo/UndoSystem.h"
#include "media/player/VideoPlayer.h"

#include <cmath>

namespace {

constexpr float Top = FunscriptAction::MaxPosition;
constexpr float Middle = Top / 2.f;

void DrawPosition(const char* label, int position)
{
    ImGui::BeginDisabled();
    ImGui::SliderInt(label, &position, FunscriptAction::MinPosition, FunscriptAction::MaxPosition);
    ImGui::EndDisabled();
}

/// Beside the item before it where there is room, and otherwise under it.
void CheckboxBeside(Tr text, const char* id, bool& value)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width = ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(TrText(text)).x;
    const float rightEdge = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    // With the last item ending at 200, a spacing of 8 and a checkbox 90 wide, a right edge of 298
    // is just enough to stay on the line.
    if (ImGui::GetItemRectMax().x + style.ItemSpacing.x + width <= rightEdge) {
        ImGui::SameLine();
    }
    ImGui::Checkbox(TrLabel(text, id).c_str(), &value);
}

} // namespace

// The handler captures `this`, so the object must stay at its address while subscribed. The
// subscription is the last member, so it is set up after `sticks` and destroyed before it.
RecordingMode::RecordingMode(ScriptingContext context)
    : context(std::move(context)),
      axisSubscription(QVX_EventBus::SubscribeSdl(SDL_CONTROLLERAXISMOTION, [this](const SDL_Event& event) {
          sticks.Move(event.caxis.axis, event.caxis.value);
      }))
{}

void RecordingMode::SetInput(Input input)
{
    // Choosing the current input again leaves a running take alone.
    if (input != inputMode) {
        tracks.clear();
        inputMode = input;
        // The two-axes checkbox is only shown for the controller, so the setting must not stay on
        // for the mouse.
        twoAxes = false;
    }
}

void RecordingMode::Update()
{
    // Being paused is also what clears `interrupted`, so playing again can start a fresh take.
    if (context.player.IsPaused()) {
        Finish();
        return;
    }
    // Checked before anything is written, since `Record` uses the scripts without testing them.
    // With no tracks the check passes, so an idle mode is not marked as interrupted.
    if (!TracksAreInProject()) {
        tracks.clear();
        interrupted = true;
    }
    // `recordOnPlay` only governs the start; a take already running goes on without it.
    if (recordOnPlay && !IsRecording() && !interrupted) {
        Start();
    }
    Record();
}

void RecordingMode::Finish()
{
    tracks.clear();
    interrupted = false;
}

int RecordingMode::Position(Axis axis) const
{
    const bool fromMouse = inputMode == Input::Mouse;
    const float stickValue = axis == Axis::X ? sticks.X() : sticks.Y();
    const float value = fromMouse ? context.simulator.MouseValue() : stickValue;
    // A stick value of -0.5 gives 25 when centred, and 50 when not, since only its size counts
    // then. Fractions are cut off by the cast. The mouse is treated as centred whatever the
    // setting.
    const int position = static_cast<int>(fromMouse || center ? value * Middle + Middle : std::abs(value) * Top);
    // Inverting comes last and mirrors the finished position, so 25 becomes 75.
    return invert ? FunscriptAction::MaxPosition - position : position;
}

std::vector<RecordingMode::Track> RecordingMode::FindTracks() const
{
    const Project& project = context.project();
    // While no project is open, the script that stands in for one is on no screen, and a take of it would be asked
    // about and never saved.
    if (!project.IsValid()) {
        return {};
    }
    if (!twoAxes) {
        const auto active = project.ActiveScript();
        return active ? std::vector<Track>{{active, Axis::Y}} : std::vector<Track>{};
    }

    std::shared_ptr<Funscript> roll;
    std::shared_ptr<Funscript> pitch;
    // Scripts are recognised by a part of their title. If several match, the last one wins, and a
    // title with both parts counts as roll.
    for (const auto& script : project.Funscripts()) {
        if (script->Title().find(".roll") != std::string::npos) {
            roll = script;
        } else if (script->Title().find(".pitch") != std::string::npos) {
            pitch = script;
        }
    }
    // Both scripts are required; one alone gives no tracks.
    return roll && pitch ? std::vector<Track>{{roll, Axis::X}, {pitch, Axis::Y}} : std::vector<Track>{};
}

bool RecordingMode::TracksAreInProject() const
{
    return std::ranges::all_of(tracks, [this](const Track& track) {
        // A track does not own its script. The script may have been destroyed, or may live on
        // elsewhere after leaving the project, so both cases are tested.
        const auto script = track.script.lock();
        return script && context.project().IndexOf(*script);
    });
}

void RecordingMode::Start()
{
    // Two axes wait for their scripts, rather than fall back on the active one; the window says why.
    tracks = FindTracks();
    // No snapshot is taken without tracks, and `Update` tries again in the next frame.
    if (tracks.empty()) {
        return;
    }
    std::vector<std::weak_ptr<Funscript>> scripts;
    std::ranges::transform(tracks, std::back_inserter(scripts), &Track::script);
    // Taken before the first action is written, so that undoing restores the scripts as they were
    // before the take. Being taken only here, it covers all the actions that follow.
    context.undoSystem.SnapshotScripts(UndoType::GENERATE_ACTIONS, std::move(scripts));
}

void RecordingMode::Record()
{
    // Read once, so that both axes get actions at exactly the same time.
    const auto time = static_cast<float>(context.player.CurrentTime());
    for (const Track& track : tracks) {
        // Locking succeeds because `Update` has just checked the tracks or found them in the
        // project.
        track.script.lock()->AddAction({time, Position(track.axis)});
    }
    // Only a single-track take is sent to the simulator, which is given one position here.
    if (tracks.size() == 1) {
        context.simulator.SetRecordedPosition(static_cast<float>(Position(Axis::Y)));
    }
}

void RecordingMode::DrawModeSettings()
{
    DrawInputCombo();
    if (inputMode == Input::Controller) {
        DrawControllerSettings();
    }
    // Right under the choices that decide whether a recording can start: the window is too low for more in the
    // default layout.
    DrawStatus();
    ImGui::Checkbox(TrLabel(Tr::INVERT, "INVERT").c_str(), &invert);
    CheckboxBeside(Tr::RECORD_ON_PLAY, "RECORD_ON_PLAY", recordOnPlay);
    DrawPositions();
}

void RecordingMode::DrawStatus() const
{
    if (IsRecording()) {
        ImGui::TextColored({0.f, 1.f, 0.f, 1.f}, "%s", TrText(Tr::RECORDING_ACTIVE));
        return;
    }
    ImGui::TextColored({1.f, 0.f, 0.f, 1.f}, "%s", TrText(Tr::RECORDING_PAUSED));
    // The scripts are looked up anew in each frame, so the hint goes away once both exist.
    if (twoAxes && FindTracks().empty()) {
        ImGui::TextWrapped("%s", TrText(Tr::TWO_AXES_NEED_SCRIPTS));
    }
}

void RecordingMode::DrawInputCombo()
{
    const bool fromMouse = inputMode == Input::Mouse;
    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::MODE));
    if (!ImGui::BeginCombo(TrLabel(Tr::MODE, "MODE").c_str(), TrText(fromMouse ? Tr::MOUSE : Tr::CONTROLLER))) {
        return;
    }
    if (ImGui::Selectable(TrLabel(Tr::MOUSE, "MOUSE").c_str(), fromMouse)) {
        SetInput(Input::Mouse);
    }
    if (ImGui::Selectable(TrLabel(Tr::CONTROLLER, "CONTROLLER").c_str(), !fromMouse)) {
        SetInput(Input::Controller);
    }
    ImGui::EndCombo();
}

void RecordingMode::DrawControllerSettings()
{
    ImGui::TextUnformatted(TrText(Tr::CONTROLLER_DEADZONE));
    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::DEADZONE));
    ImGui::SliderInt(TrLabel(Tr::DEADZONE, "DEADZONE").c_str(), &sticks.deadzone, 0, Sticks::MaxDeadzone, "%d",
                     ImGuiSliderFlags_AlwaysClamp);
    ImGui::Checkbox(TrLabel(Tr::CENTER, "CENTER").c_str(), &center);
    // The tracks are chosen when a take starts, so the choice is hidden until it ends; changing it
    // midway would contradict them.
    if (!IsRecording()) {
        CheckboxBeside(Tr::TWO_AXES, "TWO_AXES", twoAxes);
        QVX_Widgets::Tooltip(TrText(Tr::TWO_AXES_TOOLTIP));
    }
}

void RecordingMode::DrawPositions() const
{
    if (twoAxes) {
        ImGui::TextUnformatted(TrText(Tr::TWO_AXES_AXES));
        DrawPosition("##PosX", Position(Axis::X));
        DrawPosition("##PosY", Position(Axis::Y));
    } else {
        ImGui::TextUnformatted(TrText(Tr::POSITION));
        DrawPosition("##Pos", Position(Axis::Y));
    }
}
