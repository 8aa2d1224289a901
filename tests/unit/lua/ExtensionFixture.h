#pragma once

#include "core/input/Keybindings.h"
#include "core/state/StateMetadataOf.h"
#include "funscript/project/ProjectFixture.h"
#include "funscript/undo/UndoSystem.h"
#include "lua/LuaExtensions.h"
#include "media/player/VideoPlayer.h"
#include "support/HeadlessUi.h"
#include "support/LogCapture.h"

#include <algorithm>

/// The extension manager in an empty preference folder, with a project of one script and a frame like the editor's.
class ExtensionFixture : public ProjectFixture
{
protected:
    /// Lua code, and a part of the error that it must raise.
    struct Mistake
    {
        const char* code;
        const char* error;
    };

    static void SetUpTestSuite()
    {
        ProjectFixture::SetUpTestSuite();
        QVX_StateRegistry::Add(StateMetadataOf<QVX_KeybindingState>());
    }

    ExtensionFixture()
    {
        std::filesystem::remove_all(QVX_LuaExtensions::Folder());
        std::filesystem::remove(ConfigFile());
        OpenMedia();
        Start();
    }

    static std::filesystem::path ConfigFile() { return Util::UserDataPath("extension.json"); }

    void Start()
    {
        const ProjectLookup lookup = [this]() -> Project& { return *project; };
        manager.emplace(ExtensionHost{lookup, undoSystem, clipboard, player, keybindings});
        manager->LoadEnabled();
    }

    QVX_LuaExtension& Named(const std::string& name)
    {
        manager->ScanExtensionDir();
        const auto extensions = manager->Extensions();
        const auto found = std::ranges::find(extensions, name, &ExtensionEntry::Name);
        return found != extensions.end() ? **found : throw std::runtime_error("There is no extension " + name);
    }

    /// Writes an extension whose callbacks do nothing unless `code` defines them.
    QVX_LuaExtension& Install(const std::string& code, const std::string& name = "Test")
    {
        WriteText(QVX_LuaExtensions::Folder() / name / "main.lua",
                  "function init() end function update() end function gui() end\n" + code);
        return Named(name);
    }

    /// Loads an extension while no frame is open, and opens its window.
    static QVX_LuaExtension& Enable(QVX_LuaExtension& extension)
    {
        extension.Load();
        extension.Active = true;
        extension.WindowOpen = true;
        return extension;
    }

    QVX_LuaExtension& Enable(const std::string& code, const std::string& name = "Test")
    {
        return Enable(Install(code, name));
    }

    /// Runs code as a whole extension, and gives its errors.
    std::string ErrorsOf(const std::string& code) { return Enable(code).ErrorText(); }

    /// What has been printed since the last call.
    std::string Printed()
    {
        std::string text(manager->ExtensionLog.Text());
        manager->ExtensionLog.Clear();
        return text;
    }

    /// Binds a key to an action, and presses it.
    void Trigger(const std::string& actionId)
    {
        QVX_AppStateHandle<QVX_KeybindingState>::Register().Get().Triggers = {
            {.Key = Key::F9, .MappedActionId = actionId}};
        ui.PressKey(ImGuiKey_F9);
    }

    LogCapture log;
    UndoSystem undoSystem;
    FunscriptArray clipboard;
    VideoPlayer player{VideoPlayerKind::Main};
    QVX_Keybindings keybindings;
    HeadlessUi ui{[this] {
        keybindings.ProcessTriggers();
        manager->Update();
        manager->ShowWindows();
    }};
    std::optional<QVX_LuaExtensions> manager;
};
