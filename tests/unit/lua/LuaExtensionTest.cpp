/*
 * Checks the life of a single extension: loading its main.lua, calling its callbacks from frames,
 * script changes and bindings, recording its errors, reloading it and closing its Lua state. Most
 * tests install a short piece of Lua under the name Test, run frames on the headless UI, and read
 * the result from the extension's error text, the extension log or the drawn text. Installing only
 * writes the file and lists the extension; its code runs on a load.
 */
#include "lua/ExtensionFixture.h"

using namespace testing;

namespace {

using LuaExtensionTest = ExtensionFixture;

TEST_F(LuaExtensionTest, HasTheLibrariesItsModulesAndThePrelude)
{
    const auto directory = QVX_LuaExtensions::Folder() / "Test";
    WriteText(directory / "both.lua", "return 'beside'");
    WriteText(directory / "lib" / "both.lua", "return 'lib'");
    WriteText(directory / "lib" / "deep.lua", "return 'deep'");
    // A failed assert in Lua becomes error text, so an empty result means that all of them held.
    // The module beside main.lua wins over the one of the same name in lib, which is searched as
    // well.
    EXPECT_EQ(ErrorsOf(R"(
        assert(coroutine and string and os.execute and table and math and utf8 and io.popen and not debug)
        assert(require('both') == 'beside' and require('deep') == 'deep')
        assert(qvx.Version() == 1 and clamp(7, 0, 5) == 5 and clamp(-1, 0, 5) == 0))"),
              "");
}

TEST_F(LuaExtensionTest, PrintsStringsAndNumbersToTheExtensionLog)
{
    const std::string errors = ErrorsOf(R"(
        print('a', 1, 2.5, '100%s')
        QVX_ExtensionPtr = io.stdout
        coroutine.wrap(print)()
        print('lost', nil))");
    // Each value is followed by a space, and a percent sign is printed as it stands. Overwriting
    // the global or calling from a coroutine must not lose the extension's name, and the print
    // that fails on nil leaves nothing, not even 'lost'.
    EXPECT_EQ(Printed(), "[Test]: a 1 2.5 100%s \n[Test]: \n");
    EXPECT_THAT(errors, HasSubstr("Type can't be turned into a string."));
}

TEST_F(LuaExtensionTest, TheExtensionLogKeepsOnlyTheNewestLines)
{
    EXPECT_EQ(ErrorsOf("for line = 1, 10005 do print(line) end"), "");
    EXPECT_EQ(manager->ExtensionLog.DroppedLines(), 5);
    const std::string printed = Printed();
    EXPECT_EQ(std::ranges::count(printed, '\n'), LogLines::MaxLines);
    EXPECT_THAT(printed, AllOf(StartsWith("[Test]: 6 \n"), EndsWith("[Test]: 10005 \n")));

    EXPECT_EQ(ErrorsOf("for line = 1, 3 do print(line, string.rep('x', 1500000)) end"), "");
    // Size is limited too: two lines of 1.5 MB are already too much together, so only the third
    // stays. The count is 2 and not 7 because clearing the log starts it anew.
    EXPECT_EQ(manager->ExtensionLog.DroppedLines(), 2);
    EXPECT_THAT(Printed(), StartsWith("[Test]: 3 xxx"));
}

TEST_F(LuaExtensionTest, AFailedLoadTellsWhy)
{
    const Mistake mistakes[] = {
        {"this is no Lua", "sol: syntax error: "},
        {"error('early')", "sol: runtime error: "},
        {"error({})", "sol: runtime error"},
        {"init = nil", "attempt to call a nil value"},
        {"function init() error({}) end", "(error object is a table value)"},
        {"function init() error() end", "(error object is a nil value)"},
        {"function init() error(42) end", "42"},
        {"function init() error('', 0) end", "(error without a message)"},
        {"function init() error(setmetatable({}, {__tostring = function() return 'own' end})) end", "own"},
        {"function init() error(setmetatable({}, {__tostring = error})) end", ""},
        {"function init() init() return 1 end", "stack overflow"},
        {"function init() coroutine.yield() end", "attempt to yield"},
        {"function init() string.rep('x', 1 << 62) end", ""},
        {"binding = 5", "not a table"},
        {"init = nil setmetatable(_G, {__index = function() error('strict') end})", "strict"},
        {"binding = nil setmetatable(_G, {__index = function() error('strict') end})", "strict"},
    };
    for (const auto& [code, error] : mistakes) {
        QVX_LuaExtension& extension = Install(code);
        EXPECT_FALSE(extension.Load()) << code;
        // An empty expected text matches any message, so those rows only ask that there is one.
        EXPECT_THAT(extension.ErrorText(), AllOf(Not(IsEmpty()), HasSubstr(error))) << code;
        EXPECT_EQ(log.Errors().back(), extension.ErrorText()) << code;
    }
}

TEST_F(LuaExtensionTest, MetamethodsMayRaiseWhileACallbackIsLookedUp)
{
    QVX_LuaExtension& extension = Enable(R"(
        local strict = {__index = function(_, name) error('no ' .. name, 0) end}
        function init()
            update = nil
            setmetatable(binding, strict)
            setmetatable(_G, strict)
        end)");
    ui.Frames();
    manager->ScriptChanged(0);
    extension.RunBinding("key");
    // Level 0 keeps the file and line out of the messages. The gui callback is missing from the
    // list because Install defines it, so its lookup never reaches the metamethod.
    EXPECT_EQ(extension.ErrorText(), "no update\nno scriptChange\nno key");
}

TEST_F(LuaExtensionTest, ErrorsOfEveryFrameAreRecordedOnceAndWithinBounds)
{
    const QVX_LuaExtension& extension = Enable("function update() qvx.BeginDisabled(true) error('again', 0) end");
    ui.Frames(10);
    EXPECT_EQ(extension.ErrorText(), "again\nWrong use of BeginDisabled/EndDisabled");
    EXPECT_EQ(log.Errors().size(), 2u);

    Enable("n = 0 function update() n = n + 1 error(n .. string.rep('x', 1000), 0) end");
    ui.Frames(50);
    // The counter makes each message different, so leaving out repeats doesn't help here. Fifty
    // messages of over 1000 characters must stop at the size limit, and the log must stay short as
    // well.
    EXPECT_EQ(extension.ErrorText().size(), QVX_LuaExtension::MaxErrorTextSize);
    EXPECT_LT(log.Errors().size(), 15u);
}

TEST_F(LuaExtensionTest, TheWindowShowsAnErrorInPlaceOfItsContentUntilItIsReloaded)
{
    Enable("function gui() qvx.Text('content') error('100%s', 0) end");
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), AllOf(HasSubstr("Error:"), HasSubstr("100%s"), Not(HasSubstr("content"))));

    // This only rewrites the file; the failed state stays in place until the button is clicked.
    Install("function gui() qvx.Text('mended') end");
    ui.Click("Try reloading");
    EXPECT_THAT(ui.DrawnText(), AllOf(HasSubstr("mended"), Not(HasSubstr("Reload"))));

    manager->DevMode = true;
    Install("function gui() qvx.Text('newer') end");
    ui.Click("Reload");
    EXPECT_THAT(ui.DrawnText(), HasSubstr("newer"));
}

TEST_F(LuaExtensionTest, WithoutItsFileAReloadKeepsWhatIsRunning)
{
    QVX_LuaExtension& extension = Enable("function update() print('running') end error('late')");
    std::filesystem::remove(QVX_LuaExtensions::Folder() / "Test" / "main.lua");
    EXPECT_FALSE(extension.Load());
    ui.Frames();
    EXPECT_EQ(extension.ErrorText(), "");
    // The file defines update before it fails, and that state keeps running. The failed second
    // load must neither replace it nor leave an error behind.
    EXPECT_EQ(Printed(), "[Test]: running \n");

    Start();
    ui.Frames();
    EXPECT_THAT(Named("Test").ErrorText(), HasSubstr("attempt to call a nil value"));
}

TEST_F(LuaExtensionTest, FinalizersCanUseTheApiWhileTheirStateCloses)
{
    manager->DevMode = true;
    // Lua finalizes in the reverse order of marking when a state closes, so `older` is already
    // gone when the finalizer of `last` uses it. The finalizer runs at the reload and again at the
    // reset, adding an action at 0 s and then one at 1 s, with the duration rounded to position 1.
    Enable(R"(
        last = setmetatable({}, {__gc = function()
            print(select(2, pcall(qvx.BeginDisabled, true)), select(2, pcall(older.commit, older)))
            local script = qvx.Script(1)
            script.actions:add(Action.new(#script.actions, player.Duration()))
            script:commit()
        end})
        older = qvx.Script(1))");
    ui.Click("Reload");
    EXPECT_THAT(Printed(), AllOf(HasSubstr("Widgets can't be drawn here"), HasSubstr("already been collected")));
    manager.reset();
    EXPECT_EQ(Script(0).Actions(), OnePerSecond({1, 1}));
}

TEST_F(LuaExtensionTest, WritingToAProgramThatHasEndedOnlyFails)
{
    // The program exits without reading, and 1 MB is more than a pipe usually holds. On POSIX such
    // a write raises SIGPIPE, which by default would end the whole test process.
    EXPECT_EQ(ErrorsOf("local pipe = io.popen('true', 'w') assert(not pipe:write(('x'):rep(1 << 20)))"), "");
}

} // namespace
