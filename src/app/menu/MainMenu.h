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

    void FileMenu();
    void RecentFilesMenu();
    void ExportMenu();
    void BackupItems();

    void ProjectMenu();
    void AddMenu();
    void ShortcutsMenu();
    void RemoveMenu();

    void ViewMenu();
    void DebugMenu();

    void OptionsMenu();
    void ControllerMenu();

    /// The age of the oldest unsaved edit, when the user is to be reminded of it.
    std::optional<Age> UnsavedAge() const;
    void StatusArea(std::optional<Age> unsavedAge) const;

    QuorvexApp& app;
};
