/*
 * Checks the manager of all extensions: how it scans the folder, keeps its list and switches in
 * the config file, and hands script changes, key bindings and menu clicks on to extensions. A
 * restart is played by destroying the manager and calling Start, which builds a new one from the
 * files on disk. The old manager writes the config file as it is destroyed, so the order of reset,
 * file access and Start matters.
 */
#include "lua/ExtensionFixture.h"
#include "lua/ExtensionsMenu.h"
#include "support/FakeDialogs.h"

using namespace testing;

namespace {

class LuaExtensionsTest : public ExtensionFixture
{
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& extension : manager->Extensions()) {
            names.push_back(extension->Name);
        }
        return names;
    }
};

TEST_F(LuaExtensionsTest, CoreIsListedFromTheSecondScanAndRewrittenAtEveryStart)
{
    const auto coreFile = QVX_LuaExtensions::Folder() / "Core" / "main.lua";
    EXPECT_THAT(Names(), IsEmpty());
    WriteText(QVX_LuaExtensions::Folder() / "a plain file", "");
    manager->ScanExtensionDir();
    // Scanning again must not list Core twice, and the plain file is passed over.
    manager->ScanExtensionDir();
    EXPECT_THAT(Names(), ElementsAre("Core"));
    EXPECT_FALSE(Named("Core").Active);

    WriteText(coreFile, "-- edited");
    Start();
    EXPECT_EQ(ReadText(coreFile), ReadText(SourcePath("src/lua/Core.lua")));
}

TEST_F(LuaExtensionsTest, TheListAndTheSwitchesSurviveARestart)
{
    // The constructor's Start has already written Core, which would otherwise be listed in the
    // config file below.
    std::filesystem::remove_all(QVX_LuaExtensions::Folder());
    Enable("function init() print('loaded') end", "Z");
    manager->ShowLogs = true;
    manager.reset();
    EXPECT_EQ(ReadText(ConfigFile()), Util::Format(R"({
    "DevMode": false,
    "Extensions": [
        {
            "Active": true,
            "Directory": "%s/Z",
            "Name": "Z",
            "NameId": "Z##_Z_",
            "WindowOpen": true
        }
    ],
    "ShowLogs": true
})",
                                                   QVX_LuaExtensions::Folder().c_str()));

    Start();
    // The new manager loads Z by itself because the file has it as active; the test makes no call
    // to Load.
    EXPECT_EQ(Printed(), "[Z]: loaded \n");
    EXPECT_TRUE(manager->ShowLogs && Named("Z").WindowOpen);
    EXPECT_THAT(Names(), ElementsAre("Z", "Core"));
}

TEST_F(LuaExtensionsTest, WhatIsWrongInTheFileKeepsItsDefault)
{
    for (const char* text :
         {"{", "[1]", R"({"Extensions": [7, {"Name": "Gone", "Directory": "/gone"}], "DevMode": 1})"}) {
        // The manager has to go first: destroyed later, within Start, it would save its own
        // settings over the text written here.
        manager.reset();
        WriteText(ConfigFile(), text);
        Start();
        EXPECT_THAT(Names(), ElementsAre("Core")) << text;
        EXPECT_FALSE(manager->DevMode) << text;
    }
    EXPECT_THAT(log.Warnings(), Contains("The field \"DevMode\" was not found."));
}

TEST_F(LuaExtensionsTest, AnExtensionRunsOnWhileTheListChangesAroundIt)
{
    Enable("kept = setmetatable({}, {__gc = function() print('closed') end})", "A");
    Enable("function update(delta) print(string.format('%.3f', delta), qvx.ExtensionDir():sub(-2)) end", "B");
    std::filesystem::remove_all(QVX_LuaExtensions::Folder() / "A");
    // So many new folders make the list grow, while B must keep its state and directory. A, whose
    // folder is gone, is dropped by the scan and runs its finalizer.
    for (int index = 0; index < 120; ++index) {
        std::filesystem::create_directory(QVX_LuaExtensions::Folder() / std::to_string(index));
    }
    manager->ScanExtensionDir();
    ui.Frames();
    EXPECT_EQ(Printed(), "[A]: closed \n[B]: 0.017 /B \n");
}

TEST_F(LuaExtensionsTest, ScriptChangesReachTheActiveExtensionsThatAskForThem)
{
    const QVX_LuaExtension& failing = Enable("function scriptChange() error('no') end", "A");
    const QVX_LuaExtension& silent = Enable("", "B");
    Enable("function scriptChange(index) print(index) end", "C");
    Enable("function scriptChange(index) print(index) end", "D").Shutdown();
    manager->ScriptChanged(1);
    // Index 1 here is script 2 in Lua. The error in A doesn't keep the call from C, and D is left
    // out after its shutdown.
    EXPECT_EQ(Printed(), "[C]: 2 \n");
    EXPECT_THAT(failing.ErrorText(), EndsWith(":2: no"));
    EXPECT_EQ(silent.ErrorText(), "");
}

TEST_F(LuaExtensionsTest, BindingsBecomeActionsThatWorkWhileTheirExtensionIsActive)
{
    QVX_LuaExtension& extension = Enable(R"(
        binding = {a = function() print('a') end, function() print('one') end, [true] = print, broken = 5}
        function binding.drop() binding = 7 end)");
    extension.Load();
    ASSERT_THAT(keybindings.Groups(), ElementsAre(Field(&QVX_ActionGroup::Name, "Dynamic")));
    EXPECT_EQ(keybindings.Descriptions().size(), 4u);

    // The drop binding replaces the table by a number, so the last trigger finds nothing to call
    // and adds no error. The key `true` gives no action, which leaves four.
    for (const char* id : {"Test::a", "Test::1", "Test::broken", "Test::drop", "Test::a"}) {
        Trigger(id);
    }
    EXPECT_EQ(Printed(), "[Test]: a \n[Test]: one \n");
    EXPECT_EQ(extension.ErrorText(), "attempt to call a number value");

    // Loading brings the binding table back, so the silence that follows comes from the switch
    // alone.
    extension.Load();
    extension.Active = false;
    Trigger("Test::a");
    EXPECT_EQ(Printed(), "");
}

TEST_F(LuaExtensionsTest, TheMenuFindsAndSwitchesExtensionsAndTellsOfAFailure)
{
    FakeDialogs dialogs;
    const QVX_LuaExtension& broken = Install("error('at once')", "Broken");
    // Written without a scan, so the menu itself has to find it.
    WriteText(QVX_LuaExtensions::Folder() / "New" / "main.lua", "function init() end");
    ui.draw = [this] {
        if (ImGui::BeginMainMenuBar()) {
            if (ImGui::BeginMenu("Extensions")) {
                ShowExtensionsMenuItems(*manager);
                ImGui::EndMenu();
            }
            ImGui::EndMainMenuBar();
        }
    };
    const auto choose = [this](const char* extension, const char* item) {
        for (const char* label : {"Extensions", extension, item}) {
            ui.Click(label);
        }
    };

    choose("New", "Enabled");
    choose("New", "Show window");
    EXPECT_TRUE(Named("New").Active && Named("New").WindowOpen);
    choose("New", "Enabled");
    EXPECT_FALSE(Named("New").Active);

    choose("Broken", "Enabled");
    dialogs.Settle();
    EXPECT_FALSE(broken.Active);
    EXPECT_THAT(dialogs.ShownSoFar(), ElementsAre(Field(&FakeDialogs::Shown::message, HasSubstr("at once"))));
}

TEST_F(LuaExtensionsTest, TheExampleOfTheDocumentationWorks)
{
    const std::string page = ReadText(SourcePath("docs/lua-api.md"));
    const size_t start = page.find('\n', page.find("```lua"));
    WriteText(QVX_LuaExtensions::Folder() / "Nudge" / "main.lua", page.substr(start, page.find("```", start) - start));
    Script(0).SetActions(OnePerSecond({10, 20, 85}));
    Script(0).SelectTime(1.f, 2.f);

    const QVX_LuaExtension& example = Enable(Named("Nudge"));
    ui.Click("Raise the selection");
    Trigger("Nudge::raise");
    EXPECT_EQ(example.ErrorText(), "");
    // Two raises take 20 to 40 and stop 85 at 100, so the selection must last through the first
    // commit. The action at 0 s is not selected and stays at 10.
    EXPECT_THAT(PositionsOf(Script(0).Actions()), ElementsAre(10, 40, 100));
}

} // namespace
