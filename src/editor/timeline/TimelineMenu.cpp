/*
 * Fills the timeline's context menu with three submenus, for the scripts, the drawing and the
 * waveform. ImGui rebuilds it each frame it is open, so every entry reads the current state and
 * writes a change back at once. A change of the active script is the exception: it goes out as an
 * event.
 */
#include "editor/timeline/TimelineMenu.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "editor/overlays/BaseOverlay.h"
#include "editor/timeline/TimelineEvents.h"
#include "funscript/project/Project.h"
#include "media/waveform/AudioWaveform.h"

namespace TimelineMenu {
namespace {

/// The last enabled script can't be disabled, so a lane always remains.
void ShowScriptSwitch(const Project& project, size_t index)
{
    const auto& scripts = project.Funscripts();
    Funscript& script = *scripts[index];
    // The checkbox works on a copy, and the script is told only when the user has switched it.
    bool enabled = script.IsEnabled();

    // Counted anew each frame, so the lock moves to whichever script is the last one enabled.
    ImGui::BeginDisabled(enabled && std::ranges::count_if(scripts, &Funscript::IsEnabled) == 1);
    const bool changed = ImGui::Checkbox(script.Title().c_str(), &enabled);
    ImGui::EndDisabled();
    if (!changed) {
        return;
    }
    // Must come before the search below, which would otherwise find this script again.
    script.SetEnabled(enabled);
    if (!enabled && index == project.ActiveIdx()) {
        // There is one to find, since the switch is locked for the last enabled script. With
        // scripts 0, 1 and 2 enabled and 1 active, disabling 1 makes 0 active.
        const auto firstEnabled = std::ranges::find_if(scripts, &Funscript::IsEnabled);
        QVX_EventBus::Enqueue<ShouldChangeActiveScriptEvent>(static_cast<size_t>(firstEnabled - scripts.begin()));
    }
}

void ShowScripts(const Project& project)
{
    for (size_t index = 0; index < project.Funscripts().size(); ++index) {
        // Titles may be equal, and ImGui derives its IDs from the labels, so the index keeps the
        // entries apart.
        ImGui::PushID(static_cast<int>(index));
        if (project.Funscripts()[index]->Title().empty()) {
            ImGui::TextDisabled("%s", TrText(Tr::NONE));
        } else {
            ShowScriptSwitch(project, index);
        }
        ImGui::PopID();
    }
}

void ShowRendering(BaseOverlayState& state)
{
    // The items flip the flags through these pointers. Lines and points are static members of
    // `BaseOverlay`, so they hold for all overlays; the other two belong to the state passed in.
    ImGui::MenuItem(TrLabel(Tr::SHOW_ACTION_LINES, "LINES").c_str(), nullptr, &BaseOverlay::ShowLines);
    ImGui::MenuItem(TrLabel(Tr::SHOW_ACTION_POINTS, "POINTS").c_str(), nullptr, &BaseOverlay::ShowPoints);
    ImGui::MenuItem(TrLabel(Tr::SPLINE_MODE, "SPLINE").c_str(), nullptr, &state.SplineMode);
    ImGui::MenuItem(TrLabel(Tr::SHOW_VIDEO_POSITION, "SYNC_LINE").c_str(), nullptr, &state.SyncLineEnable);
    QVX_Widgets::Tooltip(TrText(Tr::SHOW_VIDEO_POSITION_TOOLTIP));
}

void ShowWaveform(AudioWaveform& waveform)
{
    if (ImGui::BeginMenu(TrLabel(Tr::SETTINGS, "SETTINGS").c_str())) {
        ImGui::SetNextItemWidth(5.f * ImGui::GetFontSize());
        // The clamp flag also holds typed values to the limits, which ImGui otherwise applies only
        // to dragging.
        ImGui::DragFloat(TrLabel(Tr::SCALE, "SCALE").c_str(), &waveform.scale, 0.01f, AudioWaveform::MinScale,
                         AudioWaveform::MaxScale, "%.3f", ImGuiSliderFlags_AlwaysClamp);
        ImGui::ColorEdit3(TrLabel(Tr::COLOR, "COLOR").c_str(), waveform.color.data(), ImGuiColorEditFlags_NoInputs);
        ImGui::EndMenu();
    }
    // Greyed out while the waveform is being generated, so it can't be switched in the meantime.
    ImGui::MenuItem(TrLabel(Tr::ENABLE_WAVEFORM, "ENABLE").c_str(), nullptr, &waveform.enabled,
                    !waveform.IsGenerating());

    // The progress line takes the place of the update entry, so a second run can't be started from
    // here during the first.
    if (waveform.IsGenerating()) {
        // Disabled, as it serves as a label for the spinner beside it.
        ImGui::MenuItem(TrLabel(Tr::PROCESSING_AUDIO, "PROCESSING").c_str(), nullptr, false, false);
        ImGui::SameLine();
        QVX_Widgets::Spinner("##AudioSpin", ImGui::GetFontSize() / 3.f, 4.f, ImGui::GetColorU32(ImGuiCol_TabActive));
    } else if (ImGui::MenuItem(TrLabel(Tr::UPDATE_WAVEFORM, "UPDATE").c_str(), nullptr, false, waveform.HasMedia())) {
        waveform.Refresh();
    }
}

} // namespace

// Call it between `BeginPopup` and `EndPopup`. Each `EndMenu` stands inside its condition because
// ImGui allows it only after a `BeginMenu` that returned true.
void Show(const Project& project, BaseOverlayState& overlayState, AudioWaveform& waveform)
{
    if (ImGui::BeginMenu(TrLabel(Tr::SCRIPTS, "SCRIPTS").c_str(), !project.Funscripts().empty())) {
        ShowScripts(project);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu(TrLabel(Tr::RENDERING, "RENDERING").c_str())) {
        ShowRendering(overlayState);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu(TrLabel(Tr::WAVEFORM, "WAVEFORM").c_str())) {
        ShowWaveform(waveform);
        ImGui::EndMenu();
    }
}

} // namespace TimelineMenu
