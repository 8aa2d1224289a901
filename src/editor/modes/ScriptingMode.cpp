/*
 * Ties the scripting modes, the timeline overlay and the insertion offset together. Added actions
 * go to the active script through whichever mode is current, with a tolerance derived from the
 * overlay's frame time. The overlay also decides how far a step forward or backward goes. The
 * window at the end lets the user switch both, and a mode is told to finish before another takes
 * over.
 */
#include "editor/modes/ScriptingMode.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "editor/overlays/EmptyOverlay.h"
#include "editor/overlays/FrameOverlay.h"
#include "editor/overlays/TempoOverlay.h"
#include "media/player/VideoPlayer.h"

#include <optional>
#include <span>

namespace {

/// An entry of a combo. The tables are in the order of their enumerations.
struct Choice
{
    Tr name;
    const char* id;
};

constexpr Choice ModeChoices[] = {
    {Tr::DEFAULT_MODE, "DEFAULT"},
    {Tr::ALTERNATING_MODE, "ALTERNATING"},
    {Tr::DYNAMIC_INJECTION_MODE, "DYNAMIC_INJECTION"},
    {Tr::RECORDING_MODE, "RECORDING"},
};

constexpr Choice OverlayChoices[] = {
    {Tr::FRAME_OVERLAY, "FRAME_OVERLAY"},
    {Tr::TEMPO_OVERLAY, "TEMPO_OVERLAY"},
    {Tr::EMPTY_OVERLAY, "EMPTY_OVERLAY"},
};

/// What the user has just chosen, which may be `current` again.
template <typename Enum>
std::optional<Enum> Choose(const char* label, std::span<const Choice> choices, Enum current, Tr tooltip)
{
    // Stays empty in frames without a click, so the callers switch only on an actual choice.
    std::optional<Enum> chosen;
    if (ImGui::BeginCombo(label, TrText(choices[static_cast<size_t>(current)].name))) {
        for (size_t index = 0; index < choices.size(); ++index) {
            // The index is cast straight to the enumeration, so its values must run from 0 without
            // gaps, in the order of the table.
            const auto value = static_cast<Enum>(index);
            if (ImGui::Selectable(TrLabel(choices[index].name, choices[index].id).c_str(), value == current)) {
                chosen = value;
            }
        }
        ImGui::EndCombo();
    }
    QVX_Widgets::Tooltip(TrText(tooltip));
    return chosen;
}

void Divider()
{
    ImGui::Spacing();
    ImGui::Separator();
    ImGui::Spacing();
}

} // namespace

ScriptingMode::ScriptingMode(ScriptingContext context, ScriptTimeline& timeline)
    : context(std::move(context)), timeline(timeline)
{
    // Creates the first overlay, which the other methods use without a null check.
    SetOverlay(overlayKind);
}

ScriptingModeBase& ScriptingMode::CurrentMode()
{
    // Must follow the order of `ScriptingModeEnum`, as `ModeChoices` does, or the combo would name
    // one mode and run another.
    ScriptingModeBase* const modes[] = {&defaultMode, &alternatingMode, &injectionMode, &recordingMode};
    return *modes[static_cast<size_t>(activeMode)];
}

void ScriptingMode::SetMode(ScriptingModeEnum mode)
{
    // Must come before the assignment, since `CurrentMode` depends on `activeMode`. Choosing the
    // current mode again finishes it too, which ends a running take.
    CurrentMode().Finish();
    activeMode = mode;
}

void ScriptingMode::ToggleRecordingMode()
{
    // The second call goes back to the mode remembered by the first one. That mode is stored only
    // here, not when recording is picked in the combo.
    if (activeMode == ScriptingModeEnum::Recording) {
        SetMode(modeBeforeRecording);
        return;
    }
    modeBeforeRecording = activeMode;
    SetMode(ScriptingModeEnum::Recording);
    // Switching to the controller also turns off two-axes recording if the input was the mouse
    // before.
    recordingMode.SetInput(RecordingMode::Input::Controller);
}

void ScriptingMode::AddEditAction(FunscriptAction action)
{
    // Without an active script the action is dropped.
    if (const auto script = context.project().ActiveScript()) {
        CurrentMode().AddEditAction(*script, action, SameFrameDistance());
    }
}

float ScriptingMode::InsertTime() const
{
    const auto now = static_cast<float>(context.player.CurrentTime());
    // The offset counts only during playback: at 12.0 s, -100 ms gives 11.9 s, while a paused
    // video gives 12.0 s.
    return context.player.IsPaused() ? now : now + static_cast<float>(stateHandle.Get().actionInsertDelayMs) / 1000.f;
}

void ScriptingMode::SetOverlay(ScriptingOverlayModes kind)
{
    // The new overlay replaces and destroys the old one, even when the same kind is chosen again,
    // so settings held in the overlay object itself start afresh.
    overlayKind = kind;
    switch (kind) {
    case ScriptingOverlayModes::Frame:
        overlay = std::make_unique<FrameOverlay>(timeline, context.player);
        break;
    case ScriptingOverlayModes::Tempo:
        overlay = std::make_unique<TempoOverlay>(timeline, context.player);
        break;
    case ScriptingOverlayModes::Empty:
        overlay = std::make_unique<EmptyOverlay>(timeline);
        break;
    }
}

float ScriptingMode::FrameTime() const
{
    // The overlay receives the video's frame time and may answer with an interval of its own.
    return overlay->FrameTime(context.player.FrameTime());
}

float ScriptingMode::SameFrameDistance() const
{
    constexpr float RoundingMargin = 0.001f;
    // Stays just under one frame, so that an action a full frame away lies outside it. At 0.020 s
    // this gives 0.019 s. Below 0.002 s the half is larger and takes over, which keeps the result
    // above zero: 0.0015 s gives 0.00075 s instead of 0.0005 s.
    return std::max(FrameTime() - RoundingMargin, FrameTime() / 2.f);
}

float ScriptingMode::NextFrame(float fromTime) const
{
    return overlay->SteppingIntervalForward(context.player.FrameTime(), fromTime);
}

float ScriptingMode::PreviousFrame(float fromTime) const
{
    return overlay->SteppingIntervalBackward(context.player.FrameTime(), fromTime);
}

void ScriptingMode::DrawScriptingMode()
{
    if (ImGui::Begin(TrLabel(Tr::MODE, "SCRIPTING_MODE").c_str())) {
        ImGui::PushItemWidth(-1.f);
        if (const auto mode = Choose("##Mode", ModeChoices, activeMode, Tr::SCRIPTING_MODE)) {
            SetMode(*mode);
        }
        // Looked up after the combo, so a newly chosen mode shows its settings in the same frame.
        CurrentMode().DrawModeSettings();
        Divider();

        if (const auto kind = Choose("##OverlayMode", OverlayChoices, overlayKind, Tr::SCRIPTING_OVERLAY)) {
            SetOverlay(*kind);
        }
        overlay->DrawSettings();
        // The full width suits the controls above, whose labels are hidden; the offset field below
        // needs space for its label.
        ImGui::PopItemWidth();
        Divider();

        QVX_Widgets::LeaveRoomForLabel(TrText(Tr::OFFSET_MS));
        ImGui::DragInt(TrLabel(Tr::OFFSET_MS, "OFFSET_MS").c_str(), &stateHandle.Get().actionInsertDelayMs);
        QVX_Widgets::Tooltip(TrText(Tr::OFFSET_TOOLTIP));
    }
    // ImGui requires `End` after every `Begin`, even when it returned false, unlike with combos
    // and popups.
    ImGui::End();
}
