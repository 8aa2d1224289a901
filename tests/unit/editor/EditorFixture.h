#pragma once

#include "editor/modes/ScriptingMode.h"
#include "editor/simulator/ScriptSimulator.h"
#include "editor/timeline/ScriptTimeline.h"
#include "funscript/undo/UndoSystem.h"
#include "media/player/VideoPlayer.h"
#include "support/Actions.h"
#include "support/HeadlessUi.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

/// The timeline, the modes and the simulator around an open project, since a recording waits for one, and a player
/// without media, which lasts a second and stands still even while it plays. A test draws the windows that it needs.
class EditorFixture : public testing::Test
{
protected:
    EditorFixture()
    {
        EXPECT_TRUE(project.ImportFromMedia(folder.Write("scene.mp4"))) << project.ErrorText();
        script = project.ActiveScript();
        player.SetPaused(true);
    }

    std::shared_ptr<Funscript> AddScript(const std::string& title)
    {
        EXPECT_FALSE(project.AddFunscript("/nowhere/" + title + ".funscript").Any());
        return project.Funscripts().back();
    }

    void ShowModeWindow()
    {
        scripting.Update();
        ImGui::SetNextWindowSize({400.f, 600.f});
        scripting.DrawScriptingMode();
    }

    void Choose(std::string_view combo, std::string_view item)
    {
        ui.Click(combo);
        ui.Click(item);
    }

    /// Lets so much time pass that the next click is not the second of a double click.
    void Rest() { ui.Frames(30); }

    /// Types a value into a field or a slider.
    void Enter(std::string_view label, const char* value, int occurrence = 0)
    {
        Rest();
        ui.SetKey(ImGuiMod_Ctrl, true);
        ui.Click(label, occurrence);
        ui.SetKey(ImGuiMod_Ctrl, false);
        ui.Type(value);
        ui.PressKey(ImGuiKey_Enter);
    }

    static void MoveSdlMouse(int x, int y)
    {
        QVX_SDL_Event event;
        event.sdl.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y};
        QVX_EventBus::Dispatch(event);
    }

    TempFolder folder;
    Project project;
    std::shared_ptr<Funscript> script;
    VideoPlayer player{VideoPlayerKind::Main};
    UndoSystem undoSystem;
    ScriptSimulator simulator;
    ScriptTimeline timeline;
    ScriptingMode scripting{{[this]() -> Project& { return project; }, player, undoSystem, simulator}, timeline};
    HeadlessUi ui;
};
