#include "app/menu/MainMenu.h"

#include "app/QuorvexApp.h"
#include "app/menu/UnsavedReminder.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"
#include "core/util/Paths.h"

#include <ranges>

namespace {

constexpr const char* ShortcutChannels[] = {"surge", "sway", "suck", "twist", "roll", "pitch", "vib", "pump", "raw"};
constexpr ImVec4 ConnectedColor = {0.f, 1.f, 0.f, 1.f};
constexpr float ReminderWidthInFontSizes = 13.5f;

bool Item(Tr label, bool enabled = true)
{
    return ImGui::MenuItem(TrText(label), nullptr, false, enabled);
}

bool CheckItem(Tr label, bool& value)
{
    return ImGui::MenuItem(TrText(label), nullptr, &value);
}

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
    ImGui::PushID(entry);
    const bool chosen = ImGui::MenuItem(name.c_str());
    ImGui::PopID();
    return chosen;
}

void ShowUserFolder(const char* name)
{
    if (Util::CreateDirectories(Util::UserDataPath(name))) {
        Util::ShowInExplorer(Util::UserDataPath(name));
    }
}

} // namespace

void MainMenu::ShowMainMenuBar()
{
    const std::optional<Age> unsavedAge = UnsavedAge();
    const ImVec4 usualColor = ImGui::GetStyleColorVec4(ImGuiCol_MenuBarBg);
    ImGui::PushStyleColor(ImGuiCol_MenuBarBg, UnsavedReminderColor(usualColor, unsavedAge.value_or(Age::zero())));
    if (ImGui::BeginMainMenuBar()) {
        Menu(TrLabel(Tr::FILE, "FILE"), &MainMenu::FileMenu);
        Menu(TrLabel(Tr::PROJECT, "PROJECT"), &MainMenu::ProjectMenu, app.project->IsValid());
        Menu(TrLabel(Tr::VIEW_MENU, "VIEW_MENU"), &MainMenu::ViewMenu);
        Menu(TrText(Tr::OPTIONS), &MainMenu::OptionsMenu);
        StatusArea(unsavedAge);
        ImGui::EndMainMenuBar();
    }
    ImGui::PopStyleColor();
}

void MainMenu::Menu(const std::string& label, void (MainMenu::*content)(), bool enabled)
{
    if (ImGui::BeginMenu(label.c_str(), enabled)) {
        (this->*content)();
        ImGui::EndMenu();
    }
}

void MainMenu::FileMenu()
{
    if (Item(Tr::GENERIC_OPEN)) {
        app.ChooseFileToOpen();
    }
    if (Item(Tr::CLOSE_PROJECT, app.project->IsValid())) {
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
        if (EntryItem(&file, file.name) && !file.projectPath.empty()) {
            app.OpenFile(file.projectPath);
            break;
        }
    }
    ImGui::Separator();
    if (Item(Tr::CLEAR_RECENT_FILES)) {
        files.clear();
    }
}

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
    if (Item(Tr::EXPORT_ALL)) {
        app.ExportAll();
    }
}

void MainMenu::BackupItems()
{
    // The id stays while the label counts down, or a click that spans a tick would be lost.
    const bool counting = app.frameFlags.autoBackup && app.project->IsValid();
    const std::string label =
        counting ? TrFormat(Tr::AUTO_BACKUP_TIMER_FMT, app.backups.SecondsUntilNext()) : TrText(Tr::AUTO_BACKUP);
    ImGui::MenuItem((label + "###AUTO_BACKUP").c_str(), nullptr, &app.frameFlags.autoBackup);
    if (Item(Tr::OPEN_BACKUP_DIR)) {
        ShowUserFolder("backup");
    }
}

void MainMenu::ProjectMenu()
{
    CheckItem(Tr::CONFIGURE, app.projectWindowOpen);
    ImGui::Separator();
    if (Item(Tr::PICK_DIFFERENT_MEDIA)) {
        app.PickDifferentMedia();
    }
    Menu(TrText(Tr::ADD_MENU), &MainMenu::AddMenu, app.project->IsValid());
    Menu(TrText(Tr::REMOVE), &MainMenu::RemoveMenu, !app.project->Funscripts().empty());
}

void MainMenu::AddMenu()
{
    Menu(TrText(Tr::ADD_SHORTCUTS), &MainMenu::ShortcutsMenu);
    if (Item(Tr::ADD_NEW)) {
        app.AddNewScript();
    }
    if (Item(Tr::ADD_EXISTING)) {
        app.AddExistingScripts();
    }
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
            app.AskToRemoveScript(script);
        }
    }
}

void MainMenu::ViewMenu()
{
    QuorvexState& state = app.State();
    CheckItem(Tr::STATISTICS, state.showStatistics);
    CheckItem(Tr::UNDO_REDO_HISTORY, state.showHistory);
    CheckItem(Tr::SIMULATOR, state.showSimulator);
    CheckItem(Tr::METADATA, app.metadataEditorOpen);
    CheckItem(Tr::ACTION_EDITOR, state.showActionEditor);
    CheckItem(Tr::SPECIAL_FUNCTIONS, state.showSpecialFunctions);
    CheckItem(Tr::WEBSOCKET_API, state.showWsApi);
    CheckItem(Tr::CHAPTERS, state.showChapterManager);
    ImGui::Separator();
    CheckItem(Tr::DRAW_VIDEO, state.showVideo);
    ImGui::Separator();
    Menu(TrText(Tr::DEBUG), &MainMenu::DebugMenu);
}

void MainMenu::DebugMenu()
{
    CheckItem(Tr::METRICS, app.metricsWindowOpen);
    CheckItem(Tr::LOG_OUTPUT, app.State().showDebugLog);
}

void MainMenu::OptionsMenu()
{
    if (Item(Tr::KEYS)) {
        app.keybindings.OpenWindow();
    }
    if (bool fullscreen = app.frameFlags.fullscreen; CheckItem(Tr::FULLSCREEN, fullscreen)) {
        app.SetFullscreen(fullscreen);
    }
    CheckItem(Tr::PREFERENCES, app.preferences.open);
    Menu(TrText(Tr::CONTROLLER), &MainMenu::ControllerMenu, app.gamepad->ConnectedCount() > 0);
}

void MainMenu::ControllerMenu()
{
    ImGui::TextColored(ConnectedColor, "%s", TrText(Tr::CONTROLLER_CONNECTED));
    ImGui::TextUnformatted(app.gamepad->FirstControllerName().c_str());
}

std::optional<MainMenu::Age> MainMenu::UnsavedAge() const
{
    const std::optional<EditTime> since = app.project->UnsavedSince();
    if (!since || !app.player.VideoLoaded()) {
        return std::nullopt;
    }
    return EditTimeNow() - *since;
}

void MainMenu::StatusArea(std::optional<Age> unsavedAge) const
{
    ImGui::Separator();
    ImGui::Spacing();
    if (app.gamepad->ConnectedCount() > 0) {
        const bool navigating = ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NavEnableGamepad;
        ImGui::Text("%s %s %s", Icon::Gamepad, Icon::LongArrowRight,
                    TrText(navigating ? Tr::NAVIGATION : Tr::SCRIPTING));
    }
    ImGui::Spacing();
    if (app.idle) {
        ImGui::TextUnformatted(Icon::Leaf);
    }
    if (unsavedAge) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*unsavedAge);
        const std::string text = TrFormat(Tr::UNSAVED_CHANGES_FMT, static_cast<int>(minutes.count()));
        const float width = ImGui::CalcTextSize(text.c_str()).x + ImGui::GetStyle().ItemSpacing.x;
        ImGui::SameLine(ImGui::GetContentRegionMax().x -
                        std::max(width, ReminderWidthInFontSizes * ImGui::GetFontSize()));
        ImGui::TextUnformatted(text.c_str());
    }
}
