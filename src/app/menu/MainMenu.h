#pragma once

#include "core/text/Localization.h"

#include <chrono>
#include <optional>
#include <string>

class QuorvexApp;

/// The main menu bar: the mouse's road to the application's operations, and a status area.
class MainMenu
{
public:
    explicit MainMenu(QuorvexApp& app) : app(app) {}

    /// Called once a frame.
    void ShowMainMenuBar();

private:
    using Age = std::chrono::duration<float>;

    /// Draws a menu, and `content` while it is open.
    void Menu(const std::string& label, void (MainMenu::*content)(), bool enabled = true);

    static bool Item(Tr label, bool enabled = true);
    static bool CheckItem(Tr label, bool& value);
    /// An item that runs one of the application's operations.
    void Command(Tr label, void (QuorvexApp::*operation)(), bool enabled = true);
    /// An item that shows a folder of the preference folder in the file manager.
    static void FolderItem(Tr label, const char* userFolder);

    void FileMenu();
    void RecentFilesMenu();
    void ExportMenu();
    void BackupItems();

    void ProjectMenu();
    void AddMenu();
    void ShortcutsMenu();
    void RemoveMenu();

    void EditMenu();
    void HeatmapItems();

    void SelectMenu();
    void SpecialSelectionMenu();
    bool HasSelection() const;

    void ViewMenu();
    void DebugMenu();

    void OptionsMenu();
    void ControllerMenu();

    void ExtensionsMenu();

    /// The age of the oldest unsaved edit, when the user is to be reminded of it.
    std::optional<Age> UnsavedAge() const;
    void StatusArea(std::optional<Age> unsavedAge) const;

    QuorvexApp& app;
    /// The whole second at which the first of "Set selection start" and "Set selection end" was chosen.
    std::optional<float> selectionAnchor;
};
