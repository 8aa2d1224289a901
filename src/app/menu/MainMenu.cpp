/*
 * Draws the menu bar once a frame and turns clicks into calls on the application. ShowMainMenuBar
 * opens the top menus through Menu, which runs the member function it is given only while that
 * menu is open; those functions build their entries from Item, CheckItem, Command and FolderItem,
 * or open further menus. ImGui keeps track of which menu is open, and the settings shown belong to
 * the application. The age of the unsaved edits is worked out once per frame, for both the bar's
 * colour and the text in the status area.
 */
#include "app/menu/MainMenu.h"

#include "app/QuorvexApp.h"
#include "app/menu/UnsavedReminder.h"
#include "core/ui/Icons.h"
#include "core/util/Paths.h"
#include "lua/ExtensionsMenu.h"

#include <algorithm>
#include <array>

namespace {

constexpr ImVec4 ConnectedColor = {0.f, 1.f, 0.f, 1.f};
constexpr float ReminderWidthInFontSizes = 13.5f;

/// By `VideoMode`.
constexpr std::array VideoModeNames = {Tr::VIDEO_MODE_FULL,     Tr::VIDEO_MODE_LEFT_PANE,   Tr::VIDEO_MODE_RIGHT_PANE,
                                       Tr::VIDEO_MODE_TOP_PANE, Tr::VIDEO_MODE_BOTTOM_PANE, Tr::VIDEO_MODE_VR};

void VideoModeCombo(VideoMode& mode)
{
    // The mode serves as an index into the names. A value beyond the table shows an empty preview
    // and marks no entry, instead of reading past the array.
    const auto current = static_cast<size_t>(mode);
    if (ImGui::BeginCombo(TrText(Tr::VIDEO_MODE),
                          current < VideoModeNames.size() ? TrText(VideoModeNames[current]) : "")) {
        for (size_t index = 0; index < VideoModeNames.size(); ++index) {
            if (ImGui::Selectable(TrText(VideoModeNames[index]), index == current)) {
                mode = static_cast<VideoMode>(index);
            }
        }
        ImGui::EndCombo();
    }
}

} // namespace

void MainMenu::ShowMainMenuBar()
{
    const std::optional<Age> unsavedAge = UnsavedAge();
    const ImVec4 usualColor = ImGui::GetStyleColorVec4(ImGuiCol_MenuBarBg);
    // Without a reminder the age counts as zero, which leaves the usual colour. The colour is
    // pushed in either case, so the pop at the end, outside the test for the bar, has its match.
    ImGui::PushStyleColor(ImGuiCol_MenuBarBg, UnsavedReminderColor(usualColor, unsavedAge.value_or(Age::zero())));
    if (ImGui::BeginMainMenuBar()) {
        Menu(TrLabel(Tr::FILE, "FILE"), &MainMenu::FileMenu);
        Menu(TrLabel(Tr::PROJECT, "PROJECT"), &MainMenu::ProjectMenu, app.project->IsValid());
        Menu(TrLabel(Tr::EDIT, "EDIT"), &MainMenu::EditMenu);
        Menu(TrText(Tr::SELECT), &MainMenu::SelectMenu);
        Menu(TrLabel(Tr::VIEW_MENU, "VIEW_MENU"), &MainMenu::ViewMenu);
        Menu(TrText(Tr::OPTIONS), &MainMenu::OptionsMenu);
        Menu(TrLabel(Tr::EXTENSIONS_MENU, "EXTENSIONS"), &MainMenu::ExtensionsMenu);
        // Only the question mark is shown, as ImGui leaves out what follows "##" and uses it for
        // the id alone.
        if (ImGui::MenuItem("?##About")) {
            app.aboutWindowOpen = true;
        }
        StatusArea(unsavedAge);
        ImGui::EndMainMenuBar();
    }
    ImGui::PopStyleColor();
}

void MainMenu::Menu(const std::string& label, void (MainMenu::*content)(), bool enabled)
{
    // ImGui wants EndMenu only after a BeginMenu that returned true. A disabled menu returns
    // false, so its content doesn't run.
    if (ImGui::BeginMenu(label.c_str(), enabled)) {
        (this->*content)();
        ImGui::EndMenu();
    }
}

bool MainMenu::Item(Tr label, bool enabled)
{
    return ImGui::MenuItem(TrText(label), nullptr, false, enabled);
}

// ImGui flips the value itself. The result is true only in the frame of the click, for callers
// that have more to do.
bool MainMenu::CheckItem(Tr label, bool& value)
{
    return ImGui::MenuItem(TrText(label), nullptr, &value);
}

void MainMenu::Command(Tr label, void (QuorvexApp::*operation)(), bool enabled)
{
    if (Item(label, enabled)) {
        (app.*operation)();
    }
}

void MainMenu::FolderItem(Tr label, const char* userFolder)
{
    // The folder is created first, so the item also works before anything has been stored there.
    // If that fails, the file manager isn't opened.
    if (Item(label) && Util::CreateDirectories(Util::UserDataPath(userFolder))) {
        Util::ShowInExplorer(Util::UserDataPath(userFolder));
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
    if (Item(Tr::RESET_VIDEO_POS)) {
        app.playerWindow->ResetTranslationAndZoom();
    }
    VideoModeCombo(app.playerWindow->State().activeMode);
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
    // The item flips a local copy, and the new value goes to SetFullscreen, as changing a flag
    // alone wouldn't switch the window.
    if (bool fullscreen = app.frameFlags.fullscreen; CheckItem(Tr::FULLSCREEN, fullscreen)) {
        app.SetFullscreen(fullscreen);
    }
    CheckItem(Tr::PREFERENCES, app.preferences.open);
    Menu(TrText(Tr::CONTROLLER), &MainMenu::ControllerMenu, app.gamepad->ConnectedCount() > 0);
}

void MainMenu::ControllerMenu()
{
    ImGui::TextColored(ConnectedColor, "%s", TrText(Tr::CONTROLLER_CONNECTED));
    // OptionsMenu enables this menu only while a controller is connected, so there is a first one
    // to name.
    ImGui::TextUnformatted(app.gamepad->FirstControllerName().c_str());
}

void MainMenu::ExtensionsMenu()
{
    ShowExtensionsMenuItems(*app.extensions);
}

std::optional<MainMenu::Age> MainMenu::UnsavedAge() const
{
    const std::optional<EditTime> since = app.project->UnsavedSince();
    // While no video is loaded the age is withheld, which turns off both the colour and the text
    // of the reminder.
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
        // Cuts to whole minutes: after 119 seconds the text still says 1.
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*unsavedAge);
        const std::string text = TrFormat(Tr::UNSAVED_CHANGES_FMT, static_cast<int>(minutes.count()));
        const float width = ImGui::CalcTextSize(text.c_str()).x + ImGui::GetStyle().ItemSpacing.x;
        // Places the text by its distance from the right edge, at least 13.5 font sizes, so it
        // doesn't shift when the number gains a digit. At a font size of 16 that is 216 pixels: a
        // width of 180 still starts 216 from the edge, one of 240 starts at 240.
        ImGui::SameLine(ImGui::GetContentRegionMax().x -
                        std::max(width, ReminderWidthInFontSizes * ImGui::GetFontSize()));
        ImGui::TextUnformatted(text.c_str());
    }
}
