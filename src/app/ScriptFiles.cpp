// Adding, removing and exporting the scripts of the project.

#include "app/QuorvexApp.h"
#include "app/windows/Alerts.h"
#include "funscript/project/ProjectPaths.h"

namespace fs = std::filesystem;

namespace {

Util::FileFilter FunscriptFilter()
{
    return {"Funscript", {"*.funscript"}};
}

} // namespace

// The project's index changes first, so that the title is refreshed for the script it now names.
// The heatmap isn't redrawn here: a frame flag only asks for it.
void QuorvexApp::SetActiveScript(size_t index)
{
    project->SetActiveIdx(index);
    RefreshTitle();
    frameFlags.heatmapRefreshRequested = true;
}

// Looks up the bare file name, without its folder, so a script of the same name in another folder
// counts as loaded too.
bool QuorvexApp::IsScriptFileLoaded(const fs::path& file) const
{
    return project->FindFunscriptByFileName(file.filename()) != nullptr;
}

// A file whose name is already loaded is passed over without a message. Otherwise the project
// loads it, and the result of that goes to the alerts.
void QuorvexApp::AddScript(const fs::path& file)
{
    if (!IsScriptFileLoaded(file)) {
        Alerts::Report(Tr::ADD_SCRIPT_FAILED, project->AddFunscript(file));
    }
}

// The new file is derived from the first script of the project, not from the active one, so
// nothing happens while the project has none. A channel that is already loaded is passed over by
// AddScript.
void QuorvexApp::AddShortcutScript(std::string_view channel)
{
    if (!project->Funscripts().empty()) {
        const fs::path mainScript = project->MakePathAbsolute(project->Funscripts().front()->CurrentPath());
        AddScript(ProjectPaths::ChannelScript(mainScript, channel));
    }
}

void QuorvexApp::AddNewScript()
{
    // The typed name gets its ending before AddScript sees it, as the check for loaded scripts
    // compares whole file names.
    const auto addNew = [this](const fs::path& file) { AddScript(ProjectPaths::WithScriptExtension(file)); };
    Util::SaveFileDialog(TrText(Tr::ADD_NEW_FUNSCRIPT), State().lastPath, ForThisProject(addNew), FunscriptFilter());
}

void QuorvexApp::AddExistingScripts()
{
    constexpr bool Several = true;
    Util::OpenFileDialog(TrText(Tr::ADD_EXISTING_FUNSCRIPTS), State().lastPath,
                         ForThisProject([this](const fs::path& file) { AddScript(file); }), Several, FunscriptFilter());
}

void QuorvexApp::AskToRemoveScript(std::weak_ptr<Funscript> script)
{
    // The script may be gone and its place in the list may have changed by the time the answer
    // comes. So only a weak pointer is kept, and the index is looked up when the answer is there.
    const auto onAnswer = [this, weakScript = std::move(script)](Util::YesNoCancel answer) {
        const auto script = weakScript.lock();
        const auto index = script ? project->IndexOf(*script) : std::nullopt;
        if (answer == Util::YesNoCancel::Yes && index) {
            project->RemoveFunscript(*index);
            // The removal can change what the active index refers to, so it is read back from the
            // project and set again, which also brings the title and the heatmap up to date.
            SetActiveScript(project->ActiveIdx());
        }
    };
    Util::YesNoCancelDialog(TrText(Tr::REMOVE_SCRIPT), TrText(Tr::REMOVE_SCRIPT_CONFIRM_MSG), onAnswer);
}

void QuorvexApp::QuickExport()
{
    Alerts::Report(Tr::EXPORT_FAILED, project->ExportFunscripts());
}

void QuorvexApp::ExportCombined2_0()
{
    Alerts::Report(Tr::EXPORT_FAILED, project->ExportCombined2_0());
}

void QuorvexApp::ExportCombined1_1()
{
    Alerts::Report(Tr::EXPORT_FAILED, project->ExportCombined1_1());
}

void QuorvexApp::SaveActiveScriptAs()
{
    if (const auto script = ActiveScript()) {
        AskWhereToExportActiveScript(Tr::SAVE, project->MakePathAbsolute(script->CurrentPath()));
    }
}

// With a single script the user names a file, and the script's title in the last used folder is
// proposed. With several the user picks a folder instead, and the project exports into it.
void QuorvexApp::ExportAll()
{
    const auto script = ActiveScript();
    if (!script) {
        return;
    }
    if (project->Funscripts().size() == 1) {
        const std::string name = script->Title() + std::string(ProjectPaths::ScriptExtension);
        AskWhereToExportActiveScript(Tr::EXPORT_MENU, fs::path(State().lastPath) / name);
    } else {
        const auto exportTo = [this](const fs::path& folder) {
            Alerts::Report(Tr::EXPORT_FAILED, project->ExportFunscriptsTo(folder));
        };
        Util::OpenDirectoryDialog(TrText(Tr::EXPORT_MENU), State().lastPath, ForThisProject(exportTo));
    }
}

void QuorvexApp::AskWhereToExportActiveScript(Tr title, const fs::path& proposal)
{
    // Settles now which script is written, even if another one becomes active while the dialog is
    // open. The weak pointer doesn't keep it alive: once it is gone, nothing is written.
    const auto exportTo = [this, weakScript = std::weak_ptr(ActiveScript())](const fs::path& chosen) {
        const fs::path file = ProjectPaths::WithScriptExtension(chosen);
        const auto write = [this, weakScript, file] {
            if (const auto script = weakScript.lock()) {
                Alerts::Report(Tr::EXPORT_FAILED, project->ExportFunscript(file, *script));
                RememberFolderOf(file);
            }
        };
        // The dialog asked only about the name as it was typed, and the ending makes it another.
        if (file != chosen && Util::PathExists(file)) {
            AskToReplace(file, write);
        } else {
            write();
        }
    };
    Util::SaveFileDialog(TrText(title), proposal, ForThisProject(exportTo), FunscriptFilter());
}

void QuorvexApp::AskToReplace(const fs::path& file, std::function<void()> replace)
{
    // Remembers the project for which the question was asked, so a late answer can't write a file
    // after another project has taken its place. "No" and "Cancel" both leave the file alone.
    const auto onAnswer = [this, replace = std::move(replace), askedFor = project->Id()](Util::YesNoCancel answer) {
        if (answer == Util::YesNoCancel::Yes && project->Id() == askedFor) {
            replace();
        }
    };
    const std::string question = std::string(TrText(Tr::REPLACE_FILE_MSG)) + "\n" + file.string();
    Util::YesNoCancelDialog(TrText(Tr::REPLACE_FILE), question, onAnswer);
}
