/*
 * Shows the project's media, the time spent and one button per script that asks for a new file.
 * The project is fetched through the lookup at each use, also when a dialog's answer arrives,
 * rather than held by reference. Script paths are stored relative to the project and made absolute
 * only for the dialog.
 */
#include "app/windows/ProjectWindow.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/Widgets.h"
#include "core/util/Format.h"
#include "funscript/project/ProjectPaths.h"

namespace {

void AskForLocation(const ProjectLookup& project, const std::shared_ptr<Funscript>& script)
{
    // The weak pointer keeps the dialog from prolonging the script's life: if the script is gone
    // when the answer comes, nothing happens.
    const auto onAnswer = [project, weakScript = std::weak_ptr(script)](const Util::FileDialogResult& paths) {
        const auto script = weakScript.lock();
        // An empty answer or a file with another extension leaves the path as it was.
        if (script && !paths.empty() && paths.front().extension() == ProjectPaths::ScriptExtension) {
            script->SetPath(project().MakePathRelative(paths.front()));
            // The title can change with the path and is drawn on the script's button, so its
            // glyphs are requested.
            QVX_FontAtlasBuilder::AddText(script->Title());
        }
    };
    Util::SaveFileDialog(TrText(Tr::CHANGE_DEFAULT_LOCATION), project().MakePathAbsolute(script->CurrentPath()),
                         onAnswer);
}

} // namespace

void ShowProjectWindow(const ProjectLookup& project, bool* open)
{
    if (!QVX_Widgets::BeginModal(TrLabel(Tr::PROJECT, "PROJECT"), open,
                                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDocking)) {
        return;
    }
    const ProjectState& state = project().State();
    ImGui::Text("%s: %s", TrText(Tr::MEDIA), state.relativeMediaPath.c_str());
    ImGui::Text("%s: %s", TrText(Tr::TIME_SPENT), Util::FormatClockTime(state.activeTimer).c_str());
    ImGui::Separator();
    ImGui::Spacing();

    ImGui::TextUnformatted(TrText(Tr::SCRIPTS));
    for (const auto& script : project().Funscripts()) {
        // Two scripts may have the same title, and ImGui would take their buttons for one without
        // an id of their own.
        ImGui::PushID(script.get());
        if (ImGui::Button(script->Title().c_str(), {-1.f, 0.f})) {
            AskForLocation(project, script);
        }
        QVX_Widgets::Tooltip(TrText(Tr::CHANGE_LOCATION));
        ImGui::PopID();
    }
    ImGui::EndPopup();
}
