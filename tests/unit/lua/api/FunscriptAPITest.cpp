/*
 * Checks the script functions that Lua code gets: reading a project's scripts, editing a list of
 * actions, looking actions up, committing and undoing. A script taken in Lua is a copy, and the
 * project changes only when that copy is committed, as one undo step. Most checks are asserts
 * inside the Lua code, so an empty error text means that they all held; the C++ side then compares
 * the project's script and the undo stack.
 */
#include "lua/ExtensionFixture.h"

using namespace testing;

namespace {

class FunscriptAPITest : public ExtensionFixture
{
protected:
    FunscriptAPITest()
    {
        // The member `original` is declared further down but is already initialized here, since
        // members are set up before the constructor's body runs. The selection takes the actions
        // at 1 s and 2 s, which are 2 and 3 in Lua.
        Script(0).SetActions(original);
        Script(0).SelectTime(1.f, 2.f);
    }

    /// Runs code with a copy of the first script as `script`, and its actions as `list`.
    std::string ErrorsWithScript(const std::string& code)
    {
        // Both names are globals, so a test can let go of the copy by setting `script` to nil, and
        // functions in its code can reach the list.
        return ErrorsOf("script = qvx.Script(1) list = script.actions\n" + code);
    }

    void AddSecondScript() { ASSERT_FALSE(project->AddFunscript(folder / "second.funscript").Any()); }

    const FunscriptArray original = OnePerSecond({10, 20, 30, 40});
};

TEST_F(FunscriptAPITest, TellsOfTheProjectsScripts)
{
    AddSecondScript();
    project->SetActiveIdx(1);
    clipboard = OnePerSecond({7});
    // Lua counts scripts from 1 and fractions are rounded, so 1.4 is the first script and 1.5 the
    // second. The index 2^32 + 1 would turn into 1 if it were cut to 32 bits, and must give nil
    // instead. The clipboard's copy belongs to no script, so its commit leaves no undo step.
    EXPECT_EQ(ErrorsWithScript(R"(
        assert(qvx.ScriptCount() == 2 and qvx.ActiveIdx() == 2 and math.type(qvx.ActiveIdx()) == 'integer')
        assert(qvx.ScriptName(1.4) == 'scene' and qvx.ScriptName(1.5) == 'second' and script.name == 'scene')
        for _, index in ipairs({0, 3, -1, math.huge, math.mininteger, 2^32 + 1}) do
            assert(qvx.ScriptName(index) == nil and qvx.Script(index) == nil)
        end
        local copied = qvx.Clipboard()
        assert(copied.actions[1].pos == 7 and not copied:hasSelection() and copied.name == nil and copied.path == '')
        copied:commit()
        print(script.path))"),
              "");
    EXPECT_EQ(Printed(), "[Test]: " + (folder / "scene.funscript").string() + " \n");
    EXPECT_TRUE(undoSystem.UndoStack().empty());
}

TEST_F(FunscriptAPITest, ActionsKeepTheirValuesInRange)
{
    // Times are stored as floats, so 0.1 reads back as the nearest float. Positions are rounded
    // and then held to 0 to 100: 2.5 gives 3, and 65541 gives 100 where a cut to 16 bits would
    // give 5.
    EXPECT_EQ(ErrorsOf(R"(
        local action = Action.new(-3, 140)
        assert(action.at == 0 and action.pos == 100 and not action.selected and Action.new(1, 2, true).selected)
        action.at = 0.1
        assert(action.at == 0.10000000149011612)
        for given, kept in pairs({[2.5] = 3, [2.49] = 2, [-7] = 0, [65536 + 5] = 100, [1e300] = 100}) do
            action.pos = given
            assert(action.pos == kept and Action.new(0, given).pos == kept)
        end)"),
              "");
}

TEST_F(FunscriptAPITest, CommitSortsTheListIntoTheScriptInOneStep)
{
    EXPECT_EQ(ErrorsWithScript(R"(
        list[1].at = 9
        list[2].selected = false
        list:add(Action.new(0.5, 55, true))
        assert(qvx.Script(1).actions[1].at == 0)
        script:commit()
        assert(list[1].at == 9))"),
              "");
    // The first action moved from 0 to 9 s and so comes last in the script, while the Lua list
    // keeps its own order and still has it at index 1.
    EXPECT_EQ(Script(0).Actions(), FunscriptArray({{0.5f, 55}, {1.f, 20}, {2.f, 30}, {3.f, 40}, {9.f, 10}}));
    EXPECT_EQ(Script(0).Selection(), FunscriptArray({{0.5f, 55}, {2.f, 30}}));
    ASSERT_THAT(undoSystem.UndoStack(), ElementsAre(Field(&UndoContext::type, UndoType::LUA_SCRIPT)));
    undoSystem.Undo();
    EXPECT_EQ(Script(0).Actions(), original);
}

TEST_F(FunscriptAPITest, CommitLeavesAPairAsItWasInOneMillisecond)
{
    // Both 1 and 1.0004 s round to 1000 ms. A new pair this close is refused on commit, but one
    // that the script already holds must not block changes to other actions.
    const FunscriptArray crowded{{1.f, 20}, {1.0004f, 21}, {2.f, 30}};
    Script(0).SetActions(crowded);
    EXPECT_EQ(ErrorsWithScript("script:commit() list[3].pos = 35 script:commit()"), "");
    EXPECT_EQ(Script(0).Actions(), FunscriptArray({{1.f, 20}, {1.0004f, 21}, {2.f, 35}}));
}

TEST_F(FunscriptAPITest, ListsAreContainers)
{
    // The positions run from 10 20 30 40 to 40 10 20 30 40 by the insert, 40 10 30 40 by the
    // erase, 40 70 30 40 80 by the two assignments, and 40 70 40 80 once nil removes the third.
    // Elements 1 and 3 are then equal in value but not the same element, so index_of finds the
    // first of them.
    EXPECT_EQ(ErrorsWithScript(R"(
        local function positions()
            local text = ''
            for index, action in pairs(list) do text = text .. index .. '=' .. action.pos .. ' ' end
            return text
        end
        list:insert(1, list[4])
        list:erase(3)
        list[2] = Action.new(7, 70)
        list[#list + 1] = Action.new(8, 80)
        list[3] = nil
        assert(positions() == '1=40 2=70 3=40 4=80 ')
        assert(list[0] == nil and list[5] == nil and list:at(2) == list:get(2) and list[1] ~= list[3])
        assert(list[1] ~= script and list:index_of(list[3]) == 1 and list:find(Action.new(8, 81)) == nil)
        script:sort()
        assert(positions() == '1=40 2=40 3=70 4=80 ')
        list:clear()
        assert(list:empty() and list:size() == 0 and positions() == ''))"),
              "");
}

TEST_F(FunscriptAPITest, FindsSelectsAndRemovesActions)
{
    // The lookups give the action and its index, and the helper keeps the index. At 1.5 s the
    // actions at 1 s and 2 s are equally near and the earlier one wins. The action returned is a
    // copy, so changing it leaves the list alone. Index 2 is marked twice but removed once, and
    // the marks are gone after the removal.
    EXPECT_EQ(ErrorsWithScript(R"(
        local function index(_, found) return found end
        assert(index(script:closestAction(1)) == 2 and index(script:closestAction(1.5)) == 2)
        assert(index(script:closestActionAfter(1)) == 3 and index(script:closestActionBefore(1)) == 1)
        assert(script:closestActionAfter(3) == nil and script:closestActionBefore(0) == nil)
        script:closestAction(0).pos = 99
        assert(list[1].pos == 10)

        assert(script:hasSelection() and table.concat(script:selectedIndices(), ' ') == '2 3')
        for _, marked in ipairs({2, 2, 3}) do script:markForRemoval(marked) end
        assert(script:removeMarked() == 2 and script:removeMarked() == 0)
        assert(#list == 2 and list[2].pos == 40 and not script:hasSelection()))"),
              "");
}

TEST_F(FunscriptAPITest, LooksUpActionsFromAnyTime)
{
    // A row holds the time and the expected nearest, earlier and later index. Unpacking names the
    // bounds 1 and 4 because nil in a row makes its length unreliable. Negative zero equals the
    // first action's time, so that action is neither before nor after it.
    EXPECT_EQ(ErrorsWithScript(R"(
        local function index(_, found) return found end
        local inf = math.huge
        local cases = {
            {inf, 4, 4, nil}, {1e300, 4, 4, nil}, {2^40, 4, 4, nil},
            {-inf, 1, nil, 1}, {-1e300, 1, nil, 1}, {-0.0, 1, nil, 2},
        }
        for _, case in ipairs(cases) do
            local time, nearest, before, after = table.unpack(case, 1, 4)
            assert(index(script:closestAction(time)) == nearest, time)
            assert(index(script:closestActionBefore(time)) == before, time)
            assert(index(script:closestActionAfter(time)) == after, time)
        end
        assert(#list == 4 and script:closestActionBefore(inf).at == 3))"),
              "");
    EXPECT_TRUE(undoSystem.UndoStack().empty());
}

TEST_F(FunscriptAPITest, MistakesRaiseAndLeaveTheScriptAlone)
{
    constexpr const char* NoMatch = "sol: no matching function call takes this number of arguments";
    const Mistake mistakes[] = {
        {"list:add(Action.new(1, 99))", "Tried adding multiple actions with the same timestamp."},
        {"list[2].at = -0.0", "Tried adding multiple actions with the same timestamp."},
        {"list:add(Action.new(1.0004, 99))", "Tried adding multiple actions with the same timestamp."},
        {"list[3].at = 0.9996", "Tried adding multiple actions with the same timestamp."},
        {"list[1].at = 0/0", "The time is not a number"},
        {"list[1].at = math.huge", "The time is not a number"},
        {"Action.new(1e300, 0)", "The time is not a number"},
        {"script:closestActionBefore(0/0)", "The value is not a number."},
        {"list[1].pos = 0/0", "The value is not a number."},
        {"list[1].pos = '5'", "expected number"},
        {"list[1].position = 5", "Action has no property 'position'."},
        {"Action.new(1)", NoMatch},
        {"Action.new(1, 2, 3)", NoMatch},
        {"script.actions = {}", "sol: cannot write to a readonly property"},
        {"script:markForRemoval(0)", "Out of bounds index."},
        {"script:markForRemoval(5)", "Out of bounds index."},
        {"list[6] = list[1]", "sol: out of bounds (too big) for set on"},
        {"list[0] = list[1]", "sol: out of bounds (too small) for set on"},
        {"list:insert(6, list[1])", "Out of bounds index."},
        {"list:erase(5)", "Out of bounds index."},
        {"list:add(nil)", "Action"},
        {"list:add({at = 1, pos = 2})", "Action"},
        {"local last = list[4] list:erase(1) last.pos = 5", "The action is no longer in its list."},
        {"local first = list[1] list:clear() list:add(first)", "The action is no longer in its list."},
        {"script.commit()", "Funscript"},
        {"script.commit(list)", "Funscript"},
        {"Funscript:commit()", "Funscript"},
        {"list.clear(script:selectedIndices())", "ActionList"},
        {"list.clear(io.stdout)", "ActionList"},
        {"for _ in list.pairs(5) do end", "ActionList"},
        {"script:__gc()", "attempt to call a nil value"},
        {"getmetatable(script).__gc(script)", "attempt to call a nil value"},
    };
    for (const auto& [code, error] : mistakes) {
        // The commit is part of each row. A list may hold two actions at one time, so for the rows
        // on equal timestamps it is the commit that raises; it must then refuse the list as a
        // whole.
        EXPECT_THAT(ErrorsWithScript(std::string(code) + " script:commit()"), HasSubstr(error)) << code;
    }
    EXPECT_EQ(Script(0).Actions(), original);
    EXPECT_TRUE(undoSystem.UndoStack().empty());
}

TEST_F(FunscriptAPITest, ElementsAndListsOutliveTheirOwnersAndTheirStorage)
{
    // `lonely` is an element of a copy that nothing else refers to, and must keep it usable. The
    // 1000 additions force the list's storage to grow while `first` still has to reach its
    // element. The last entry, number 4 + 1000, was copied before the change and keeps 10. Lua
    // frees an object with a finalizer only in the cycle after it ran, hence two collections.
    EXPECT_EQ(ErrorsWithScript(R"(
        local lonely, first = qvx.Script(1).actions[2], list[1]
        script = nil
        collectgarbage() collectgarbage()
        for index = 1, 1000 do list:add(first) end
        first.pos = 77
        assert(lonely.pos == 20 and list[1].pos == 77 and list[1004].pos == 10))"),
              "");
}

TEST_F(FunscriptAPITest, FinalizersMayChangeAListWhileItIsRead)
{
    // These settings keep the collector at work almost without a pause, so finalizers run in the
    // middle of the calls below. Each run refills the list with 0 to 49 actions and creates the
    // next object to finalize. The insert is wrapped in pcall because its action may have left the
    // list by then.
    EXPECT_EQ(ErrorsWithScript(R"(
        collectgarbage('incremental', 1, 1000)
        local runs, meddler = 0, {}
        function meddler.__gc()
            runs = runs + 1
            list:clear()
            for index = 1, runs % 50 do list:add(Action.new(index, 0, true)) end
            script:removeMarked()
            setmetatable({}, meddler)
        end
        setmetatable({}, meddler)
        while runs < 200 do
            script:selectedIndices()
            script:closestAction(20)
            for _, action in pairs(list) do pcall(list.insert, list, 1, action) break end
        end)"),
              "");
}

TEST_F(FunscriptAPITest, ACopyFollowsItsScriptUntilThatIsRemoved)
{
    AddSecondScript();
    QVX_LuaExtension& extension = Enable(R"(
        local second = qvx.Script(2)
        second.actions:add(Action.new(1, 5))
        function binding.commit() second:commit() print(tostring(second.name), #second.path) end)");
    project->RemoveFunscript(0);
    extension.RunBinding("commit");
    // Removing the first script moves the second to index 0, and the copy must follow the script
    // rather than its old index. Once that script is removed too, the commit does nothing and adds
    // no undo step.
    EXPECT_THAT(PositionsOf(Script(0).Actions()), ElementsAre(5));
    project->RemoveFunscript(0);
    extension.RunBinding("commit");
    EXPECT_EQ(Printed(), "[Test]: second 0 \n[Test]: nil 0 \n");
    EXPECT_EQ(undoSystem.UndoStack().size(), 1u);
}

TEST_F(FunscriptAPITest, UndoTakesBackScriptedStepsAndNeverTheUsers)
{
    AddSecondScript();
    EXPECT_EQ(ErrorsOf("assert(not qvx.Undo())"), "");
    undoSystem.Snapshot(UndoType::ADD_ACTION, project->Funscripts()[0]);
    Script(0).AddAction({4.f, 50});
    EXPECT_EQ(ErrorsWithScript("list:clear() script:commit() assert(qvx.Undo()) qvx.Script(2):commit()"), "");

    project->RemoveFunscript(1);
    // The newest scripted step belonged to the script just removed. Undo must report that there is
    // nothing to take back, and not go on to the user's own step beneath it, so the action at 4 s
    // stays.
    EXPECT_EQ(ErrorsOf("assert(not qvx.Undo())"), "");
    EXPECT_EQ(Script(0).Actions(), OnePerSecond({10, 20, 30, 40, 50}));
}

TEST_F(FunscriptAPITest, DroppedCopiesOfALongScriptDoNotPileUp)
{
    Script(0).SetActions(OnePerSecond(std::vector(50'000, 0)));
    // Weak keys let an entry vanish once its copy is collected, so the count shows how many copies
    // are still held. Nothing here asks for a collection: creating copies of 50,000 actions has to
    // drive the collector by itself.
    EXPECT_EQ(ErrorsOf(R"(
        local copies = setmetatable({}, {__mode = 'k'})
        for _ = 1, 30 do copies[qvx.Script(1)] = true end
        local count = 0
        for _ in pairs(copies) do count = count + 1 end
        assert(count < 10, count))"),
              "");
}

} // namespace
