// The menus "File" and "Project".

#include "app/QuorvexApp.h"
#include "app/menu/MainMenu.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"

#include <ranges>

namespace {

// Each is the label of its item and also the channel that is passed to AddShortcutScript.
constexpr const char* ShortcutChannels[] = {"surge", "sway", "suck", "twist", "roll", "pitch", "vib", "pump", "raw"};

// ImGui tests hovering against the item drawn last, so the tooltip has to follow its item
// directly.
bool ExportItem(Tr label, std::optional<Tr> tooltip = std::nullopt)
{
    const bool chosen = ImGui::MenuItem(Util::Format("%s %s", Icon::Share, TrText(label)).c_str());
    if (tooltip) {
        QVX_Widgets::Tooltip(TrText(*tooltip));
    }
    return chosen;
}

/// An item for one entry of a list, whose names need not be unique.
bool EntryItem(const void* entry, const std::string& name)
{
    // ImGui makes an item's id from its label, so two entries of the same name would clash. The
    // address of the entry tells them apart.
    ImGui::PushID(entry);
    const bool chosen = ImGui::MenuItem(name.c_str());
    ImGui::PopID();
    return chosen;
}

} // namespace

void MainMenu::FileMenu()
{
    Command(Tr::GENERIC_OPEN, &QuorvexApp::ChooseFileToOpen);
    if (Item(Tr::CLOSE_PROJECT, app.project->IsValid())) {
        // The closing is handed over as a callback, so that it can wait for the user's answer.
        app.CloseWithoutSavingDialog([this] { app.CloseProject(); });
    }
    ImGui::Separator();
    Menu(TrLabel(Tr::RECENT_FILES, "RECENT_FILES"), &MainMenu::RecentFilesMenu);
    ImGui::Separator();
    if (Item(Tr::SAVE_PROJECT, app.project->IsValid())) {
        app.SaveProject();
    }
    Menu(TrLabel(Tr::EXPORT_MENU, "EXPORT_MENU"), &MainMenu::ExportMenu, app.project->IsValid());
    ImGui::Separator();
    BackupItems();
}

void MainMenu::RecentFilesMenu()
{
    std::vector<RecentFile>& files = app.State().recentFiles;
    if (files.empty()) {
        ImGui::TextDisabled("%s", TrText(Tr::NO_RECENT_FILES));
    }
    for (const RecentFile& file : std::views::reverse(files)) {
        // An entry without a project path is still listed, but choosing it does nothing.
        if (EntryItem(&file, file.name) && !file.projectPath.empty()) {
            app.OpenFile(file.projectPath);
            // Opening a file may change the list of recent files, so the loop must not go on with
            // its iterators.
            break;
        }
    }
    ImGui::Separator();
    if (Item(Tr::CLEAR_RECENT_FILES)) {
        // The loop above has ended, so no iterator into the list is in use when it is emptied.
        files.clear();
    }
}

// The three quick exports go straight to the project, which is given no place to write to. The
// last two ask the user for a file or a folder first.
void MainMenu::ExportMenu()
{
    if (ExportItem(Tr::QUICK_EXPORT, Tr::QUICK_EXPORT_TOOLTIP)) {
        app.QuickExport();
    }
    if (ExportItem(Tr::QUICK_EXPORT_2_0, Tr::QUICK_EXPORT_2_0_TOOLTIP)) {
        app.ExportCombined2_0();
    }
    if (ExportItem(Tr::QUICK_EXPORT_1_1, Tr::QUICK_EXPORT_1_1_TOOLTIP)) {
        app.ExportCombined1_1();
    }
    if (ExportItem(Tr::EXPORT_ACTIVE_SCRIPT)) {
        app.SaveActiveScriptAs();
    }
    Command(Tr::EXPORT_ALL, &QuorvexApp::ExportAll);
}

void MainMenu::BackupItems()
{
    // The id stays while the label counts down, or a click that spans a tick would be lost.
    const bool counting = app.frameFlags.autoBackup && app.project->IsValid();
    const std::string label =
        counting ? TrFormat(Tr::AUTO_BACKUP_TIMER_FMT, app.backups.SecondsUntilNext()) : TrText(Tr::AUTO_BACKUP);
    // ImGui takes the id only from the part that begins with "###", so the seconds in front of it
    // can change freely. The item flips the flag itself.
    ImGui::MenuItem((label + "###AUTO_BACKUP").c_str(), nullptr, &app.frameFlags.autoBackup);
    FolderItem(Tr::OPEN_BACKUP_DIR, "backup");
}

void MainMenu::ProjectMenu()
{
    CheckItem(Tr::CONFIGURE, app.projectWindowOpen);
    ImGui::Separator();
    Command(Tr::PICK_DIFFERENT_MEDIA, &QuorvexApp::PickDifferentMedia);
    Menu(TrText(Tr::ADD_MENU), &MainMenu::AddMenu, app.project->IsValid());
    Menu(TrText(Tr::REMOVE), &MainMenu::RemoveMenu, !app.project->Funscripts().empty());
}

void MainMenu::AddMenu()
{
    // A shortcut takes its file name from the first script, so without one there is nothing to
    // offer.
    Menu(TrText(Tr::ADD_SHORTCUTS), &MainMenu::ShortcutsMenu, !app.project->Funscripts().empty());
    Command(Tr::ADD_NEW, &QuorvexApp::AddNewScript);
    Command(Tr::ADD_EXISTING, &QuorvexApp::AddExistingScripts);
}

void MainMenu::ShortcutsMenu()
{
    for (const char* channel : ShortcutChannels) {
        if (ImGui::MenuItem(channel)) {
            app.AddShortcutScript(channel);
        }
    }
}

void MainMenu::RemoveMenu()
{
    for (const auto& script : app.project->Funscripts()) {
        if (EntryItem(script.get(), script->Title())) {
            // Passes the script rather than its index, which may belong to another script by the
            // time the user answers.
            app.AskToRemoveScript(script);
        }
    }
}
