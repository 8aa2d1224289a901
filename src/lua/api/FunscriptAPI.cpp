/*
 * Gives Lua the `Funscript` and `Action` types, their lists and the script functions of `qvx`. An
 * extension gets a copy of a script from `CopyScript` or `CopyClipboard`, edits it through its
 * action list and through handles into that list, and hands it back with `Commit`. Lists and
 * handles share the copy's own vector, so an edit through one shows in the others. Indices count
 * from 1 in Lua and from 0 in the C++ containers. `Install` has to run before an object of these
 * types is pushed, as it creates their metatables.
 */
#include "funscript/format/Milliseconds.h"
#include "funscript/undo/UndoSystem.h"
#include "lua/api/ListFunctions.h"
#include "lua/api/LuaFunscript.h"

#include <cmath>
#include <limits>

namespace {

using ActionVector = std::vector<LuaFunscriptAction>;
using IndexVector = std::vector<lua_Integer>;

/// What Lua holds as an `Action`: a place in a list that it keeps alive. One that is in no list has a list of its own.
struct ActionHandle
{
    std::shared_ptr<ActionVector> list;
    // From 0. It names a place, not a particular action: once the first element is erased, a
    // handle with place 2 stands for what was at place 3.
    size_t place = 0;

    // Compares the address of the list and the place, not the values, so equal actions in two
    // lists are different handles.
    bool operator==(const ActionHandle&) const = default;

    // Checks at each access, because Lua may have shortened the list since the handle was made.
    // The reference holds only until the vector changes, so use it at once.
    LuaFunscriptAction& Element(lua_State* lua) const
    {
        if (place >= list->size()) {
            Lua::Raise(lua, "The action is no longer in its list.");
        }
        return (*list)[place];
    }
};

} // namespace

template <>
constexpr const char* Lua::TypeName<LuaFunscript> = "Funscript";
template <>
constexpr const char* Lua::TypeName<ActionHandle> = "Action";
template <>
constexpr const char* Lua::TypeName<ActionVector> = "ActionList";
template <>
constexpr const char* Lua::TypeName<IndexVector> = "IndexList";

namespace {

using Lua::Bound;
using Lua::Integer;
using Action = Lua::Object<ActionHandle>;
using Script = Lua::Object<LuaFunscript>;

const ExtensionHost& HostOf(lua_State* lua)
{
    return QVX_ExtensionAPI::Of(lua).host;
}

/// Raises for a time that could not be sorted, or written to a file.
float ToTime(lua_State* lua, double seconds)
{
    // Tested as a double, before narrowing, and by magnitude: a huge negative time raises here,
    // although `SetTime` would turn a small one into 0.
    if (!Milliseconds::IsStorable(std::abs(seconds) * Milliseconds::PerSecond)) {
        Lua::Raise(lua, "The time is not a number, or too large.");
    }
    return static_cast<float>(seconds);
}

// Action

Action MakeAction(LuaFunscriptAction value)
{
    // One element in a list of its own, so that a free action and one from a script go through the
    // same `Element`.
    return Lua::MakeObject(ActionHandle{std::make_shared<ActionVector>(1, value)});
}

double GetTime(sol::this_state lua, Action action)
{
    return action->Element(lua).action.at;
}

void SetTime(sol::this_state lua, Action action, double seconds)
{
    // A negative time becomes 0. The action keeps its place in the list, which may therefore be
    // out of order until `Sort`.
    action->Element(lua).action.at = std::max(0.f, ToTime(lua, seconds));
}

int GetPosition(sol::this_state lua, Action action)
{
    return action->Element(lua).action.pos;
}

void SetPosition(sol::this_state lua, Action action, Integer position)
{
    // Clamped while still a `lua_Integer`. Narrowed first, 70000 would wrap to 4464 in 16 bits and
    // pass as a large position instead of ending at `MaxPosition`.
    action->Element(lua).action.pos = static_cast<int16_t>(
        std::clamp<lua_Integer>(position.value, FunscriptAction::MinPosition, FunscriptAction::MaxPosition));
}

bool GetSelected(sol::this_state lua, Action action)
{
    return action->Element(lua).selected;
}

void SetSelected(sol::this_state lua, Action action, bool selected)
{
    action->Element(lua).selected = selected;
}

Action NewAction(sol::this_state lua, double seconds, Integer position, bool selected)
{
    // Time and position go through the setters, so a new action obeys the same limits as a changed
    // one.
    Action action = MakeAction({.selected = selected});
    SetTime(lua, action, seconds);
    SetPosition(lua, action, position);
    return action;
}

Action NewUnselectedAction(sol::this_state lua, double seconds, Integer position)
{
    return NewAction(lua, seconds, position, false);
}

// Each read of a list element makes a new userdata, so without this `list[1] == list[1]` would be
// false in Lua.
bool IsSameElement(std::optional<Action> left, std::optional<Action> right)
{
    return left && right && **left == **right;
}

constexpr luaL_Reg ActionMethods[] = {{"new", Bound<NewUnselectedAction, NewAction>}};
constexpr luaL_Reg ActionMetamethods[] = {{"__eq", Bound<IsSameElement>}};
constexpr LuaObjects::Property ActionProperties[] = {
    {"at", Bound<GetTime>, Bound<SetTime>},
    {"pos", Bound<GetPosition>, Bound<SetPosition>},
    {"selected", Bound<GetSelected>, Bound<SetSelected>},
};
// Needs static storage, since `Define` keeps the address of the type and not a copy.
constexpr LuaObjects::Type ActionType = {.name = Lua::TypeName<ActionHandle>,
                                         .methods = ActionMethods,
                                         .properties = ActionProperties,
                                         .metamethods = ActionMetamethods};

// Lists

struct ActionElements
{
    using Stored = LuaFunscriptAction;
    using Parameter = Action;
    using Result = Action;

    // Yields a copy: once an action is added to another list, changes through the old handle don't
    // reach the new element.
    static Stored FromLua(lua_State* lua, const Action& action) { return action->Element(lua); }

    // Shares ownership of the list and refers to the element in it, so that `list[2].pos = 50`
    // changes the script's copy. The caller has already checked the place.
    static Result ToLua(const Lua::Object<ActionVector>& list, size_t place)
    {
        return Lua::MakeObject(ActionHandle{list.shared, place});
    }
};

// Indices travel as plain numbers, so there is no handle and no link back to the list.
struct IndexElements
{
    using Stored = lua_Integer;
    using Parameter = Integer;
    using Result = lua_Integer;

    static Stored FromLua(lua_State*, Integer index) { return index.value; }
    static Result ToLua(const Lua::Object<IndexVector>& list, size_t place) { return (*list)[place]; }
};

// Funscript

/// The list keeps its script alive.
Lua::Object<ActionVector> GetActions(Script script)
{
    // Shares the script's reference count but points at its `actions`. Two reads of the property
    // thus give the same vector, and handles from both compare equal.
    return {{script.shared, &script->actions}};
}

std::string GetPath(sol::this_state lua, Script script)
{
    return script->Path(HostOf(lua).project());
}

std::optional<std::string> GetName(Script script)
{
    return script->Name();
}

bool HasSelection(Script script)
{
    return script->HasSelection();
}

void Commit(sol::this_state lua, Script script)
{
    // A copy that has no script, such as the clipboard's, counts as committed, so this raises only
    // for actions that clash in time.
    if (!script->Commit(HostOf(lua).undoSystem)) {
        Lua::Raise(lua, "Tried adding multiple actions with the same timestamp.");
    }
}

void Sort(Script script)
{
    // Handles keep their places, so after sorting one may stand for a different action than
    // before.
    script->Sort();
}

/// Any time but NaN, since a lookup stores nothing. It is taken at the resolution of the actions' times, so that 0.1
/// is where an action set to 0.1 is; beyond their range it is infinite, which still lies beyond every action.
float ToLookupTime(lua_State* lua, double seconds)
{
    // NaN compares false with everything: a search before or after it would find nothing, and one
    // on either side would return the earliest action.
    if (std::isnan(seconds)) {
        Lua::Raise(lua, Lua::NotANumberError);
    }
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Converting a double beyond the range of float is undefined, so 1e300 is turned into infinity
    // explicitly.
    if (std::abs(seconds) > std::numeric_limits<float>::max()) {
        return seconds > 0.0 ? Infinity : -Infinity;
    }
    return static_cast<float>(seconds);
}

template <LuaFunscript::Side Side>
std::optional<std::tuple<Action, size_t>> Closest(sol::this_state lua, Script script, double seconds)
{
    const auto place = script->Closest(ToLookupTime(lua, seconds), Side);
    if (!place) {
        return std::nullopt;
    }
    // The action is a detached copy; to change the script, use the index, which is 1 for place 0,
    // with `actions`.
    return std::tuple(MakeAction(script->actions[*place]), *place + 1);
}

Lua::Object<IndexVector> SelectedIndices(sol::this_state lua, Script script)
{
    IndexVector indices;
    for (size_t place = 0; place < script->actions.size(); ++place) {
        if (script->actions[place].selected) {
            indices.push_back(static_cast<lua_Integer>(place) + 1);
        }
    }
    // Reported only when the search is done, as finalizers may run here and change the script, and
    // before the move, which empties the vector.
    QVX_ExtensionAPI::Of(lua).objects.ReportMemory(lua, std::span(indices).size_bytes());
    return Lua::MakeObject(std::move(indices));
}

// Only notes the place, so the indices of a loop that marks several actions stay valid. Changing
// the list's order before `RemoveMarked` would make a mark hit another action.
void MarkForRemoval(sol::this_state lua, Script script, Integer index)
{
    script->MarkForRemoval(Lua::RequirePlace(lua, index, script->actions.size()));
}

size_t RemoveMarked(Script script)
{
    return script->RemoveMarked();
}

constexpr luaL_Reg ScriptMethods[] = {
    {"hasSelection", Bound<HasSelection>},
    {"commit", Bound<Commit>},
    {"sort", Bound<Sort>},
    {"closestAction", Bound<Closest<LuaFunscript::Side::Either>>},
    {"closestActionAfter", Bound<Closest<LuaFunscript::Side::After>>},
    {"closestActionBefore", Bound<Closest<LuaFunscript::Side::Before>>},
    {"selectedIndices", Bound<SelectedIndices>},
    {"markForRemoval", Bound<MarkForRemoval>},
    {"removeMarked", Bound<RemoveMarked>},
};
constexpr LuaObjects::Property ScriptProperties[] = {
    {"actions", Bound<GetActions>},
    {"path", Bound<GetPath>},
    {"name", Bound<GetName>},
};
constexpr LuaObjects::Type ScriptType = {
    .name = Lua::TypeName<LuaFunscript>, .methods = ScriptMethods, .properties = ScriptProperties};

// qvx

Script MakeScript(lua_State* lua, LuaFunscript copy)
{
    // The size has to be taken before the move. Lua itself sees just a tiny userdata, however many
    // actions the copy holds.
    QVX_ExtensionAPI::Of(lua).objects.ReportMemory(lua, std::span(copy.actions).size_bytes());
    return Lua::MakeObject(std::move(copy));
}

/// None while no project is open: the script that then stands in for one is on no screen, and a change to it would be
/// asked about and never saved.
size_t ScriptCount(sol::this_state lua)
{
    const Project& project = HostOf(lua).project();
    return project.IsValid() ? project.Funscripts().size() : 0;
}

std::optional<std::string> ScriptName(sol::this_state lua, Integer index)
{
    // With no project open the count is 0, so no index passes and `Funscripts()` isn't indexed.
    const auto place = Lua::PlaceOf(index, ScriptCount(lua));
    return place ? std::optional(HostOf(lua).project().Funscripts()[*place]->Title()) : std::nullopt;
}

size_t ActiveIdx(sol::this_state lua)
{
    return HostOf(lua).project().ActiveIdx() + 1;
}

std::optional<Script> CopyScript(sol::this_state lua, Integer index)
{
    const auto place = Lua::PlaceOf(index, ScriptCount(lua));
    return place ? std::optional(MakeScript(lua, LuaFunscript(HostOf(lua).project(), *place))) : std::nullopt;
}

Script CopyClipboard(sol::this_state lua)
{
    return MakeScript(lua, LuaFunscript(HostOf(lua).clipboard));
}

bool UndoScriptedStep(sol::this_state lua)
{
    UndoSystem& undoSystem = HostOf(lua).undoSystem;
    const UndoContext* step = undoSystem.NewestLiveStep();
    // Undoes only when the newest step came from a script commit, so an extension can't take back
    // an edit that the user made afterwards. False when nothing was undone.
    return step != nullptr && step->type == UndoType::LUA_SCRIPT && undoSystem.Undo();
}

constexpr luaL_Reg Functions[] = {
    {"ScriptCount", Bound<ScriptCount>}, {"ScriptName", Bound<ScriptName>},   {"ActiveIdx", Bound<ActiveIdx>},
    {"Script", Bound<CopyScript>},       {"Clipboard", Bound<CopyClipboard>}, {"Undo", Bound<UndoScriptedStep>},
};

} // namespace

void QVX_FunscriptAPI::Install(lua_State* lua)
{
    LuaObjects& objects = QVX_ExtensionAPI::Of(lua).objects;
    objects.Define(lua, ScriptType);
    objects.Define(lua, ActionType);
    objects.Define(lua, Lua::ListFunctions<ActionElements>::Type);
    objects.Define(lua, Lua::ListFunctions<IndexElements>::Type);
    Lua::SetFunctions(lua, "qvx", Functions);
}
