/*
 * Wraps a sol2 interpreter so that Lua errors come back as values. `Run` catches the exceptions
 * that sol throws, while the other operations do all their stack work inside `Protected`, a single
 * `lua_pcall` whose message handler is `DescribeError`. `Protected` restores the stack's height
 * afterwards, whereas `Run` empties the stack.
 */
#include "lua/LuaState.h"

#include "lua/api/LuaValues.h"

#include <sol/sol.hpp>

namespace {

/// Lua code may raise any value.
int DescribeError(lua_State* lua)
{
    // `lua_isstring` also accepts numbers. `luaL_callmeta` pushes a result only if the metamethod
    // exists, so in each case the text ends up on top of the stack.
    const bool describesItself = lua_isstring(lua, 1) || (luaL_callmeta(lua, 1, "__tostring") && lua_isstring(lua, -1));
    if (!describesItself) {
        lua_pushfstring(lua, "(error object is a %s value)", luaL_typename(lua, 1));
    }
    // Called for its side effect: it converts a number in place, so that an error value of 42
    // leaves as the string "42".
    lua_tostring(lua, -1);
    return 1;
}

// `lua_pcall` needs a plain C function, so a lambda without captures receives the operation's
// address as light userdata. The pointer stays valid because the call ends before this function
// returns.
template <typename Operation>
LuaFailure Protected(lua_State* lua, Operation operation)
{
    const int top = lua_gettop(lua);
    lua_pushcfunction(lua, DescribeError);
    lua_pushcfunction(lua, [](lua_State* thread) {
        (*static_cast<Operation*>(lua_touserdata(thread, 1)))(thread);
        return 0;
    });
    lua_pushlightuserdata(lua, &operation);

    LuaFailure failure;
    // The handler lies at `top + 1`, below the function and its one argument. From an empty stack,
    // that is index 1.
    if (lua_pcall(lua, 1, 0, top + 1) != LUA_OK) {
        // An error value that is no string gives an empty text. The optional then still holds a
        // value, so it counts as a failure.
        failure = lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "";
    }
    lua_settop(lua, top);
    return failure;
}

void CallTopValue(lua_State* lua, const LuaState::Argument& argument)
{
    // Taken with the function already on top, so the difference below is the argument count: 0 for
    // `monostate`, else 1.
    const int top = lua_gettop(lua);
    if (const auto* number = std::get_if<double>(&argument)) {
        lua_pushnumber(lua, *number);
    } else if (const auto* integer = std::get_if<int64_t>(&argument)) {
        lua_pushinteger(lua, *integer);
    }
    lua_call(lua, lua_gettop(lua) - top, 0);
}

void AddPackagePath(sol::state& state, const std::filesystem::path& pattern)
{
    // A proxy, not a copy, so assigning to it writes `package.path` itself. Lua puts the module's
    // name in place of `?` and tries the patterns in order, so the added folders come after the
    // default places.
    auto searchPath = state["package"]["path"];
    searchPath = searchPath.get<std::string>() + ';' + pattern.string();
}

} // namespace

LuaState::LuaState() : state(std::make_unique<sol::state>()) {}

LuaState::~LuaState() = default;

lua_State* LuaState::Handle() const
{
    return state->lua_state();
}

void LuaState::OpenLibraries(const std::filesystem::path& folder)
{
    using enum sol::lib;
    state->open_libraries(base, package, coroutine, string, os, table, math, utf8, io);
    AddPackagePath(*state, folder / "?.lua");
    AddPackagePath(*state, folder / "lib" / "?.lua");
}

LuaFailure LuaState::Run(std::string_view chunk)
{
    LuaFailure failure;
    try {
        state->safe_script(chunk, sol::script_throw_on_error);
    } catch (const std::exception& exception) {
        failure = exception.what();
    }
    // Clears the whole stack, whatever the chunk left there, so `Run` must not be called from
    // within a running Lua function.
    lua_settop(Handle(), 0);
    return failure;
}

LuaFailure LuaState::Call(const char* global, Argument argument)
{
    return Protected(Handle(), [&](lua_State* lua) {
        if (lua_getglobal(lua, global) == LUA_TNIL) {
            luaL_error(lua, "attempt to call a nil value (global '%s')", global);
        }
        CallTopValue(lua, argument);
    });
}

LuaFailure LuaState::CallIfDefined(const char* global, Argument argument)
{
    return Protected(Handle(), [&](lua_State* lua) {
        if (lua_getglobal(lua, global) != LUA_TNIL) {
            CallTopValue(lua, argument);
        }
    });
}

LuaFailure LuaState::CallField(const char* table, const std::string& field)
{
    return Protected(Handle(), [&](lua_State* lua) {
        if (lua_getglobal(lua, table) != LUA_TTABLE) {
            return;
        }
        // An absolute index, because a failed `lua_getfield` leaves a nil on the stack and shifts
        // relative ones. For the field "1", the text key is tried first; then the number 1 is
        // pushed and `lua_gettable` replaces it with its value.
        const int tableIndex = lua_gettop(lua);
        // `ListKeys` gives a number in its text form, so the text may stand for either.
        const bool found = lua_getfield(lua, tableIndex, field.c_str()) != LUA_TNIL ||
                           (lua_stringtonumber(lua, field.c_str()) != 0 && lua_gettable(lua, tableIndex) != LUA_TNIL);
        if (found) {
            CallTopValue(lua, {});
        }
    });
}

LuaFailure LuaState::ListKeys(const char* table, std::vector<std::string>& keys)
{
    return Protected(Handle(), [&](lua_State* lua) {
        if (lua_getglobal(lua, table) == LUA_TNIL) {
            return;
        }
        if (!lua_istable(lua, -1)) {
            luaL_error(lua, "global '%s' is a %s value, not a table", table, luaL_typename(lua, -1));
        }
        // Pops only the value, as `lua_next` needs the key to go on. The key must stay
        // unconverted: turning a number into a string in place would confuse the traversal.
        for (lua_pushnil(lua); lua_next(lua, -2) != 0; lua_pop(lua, 1)) {
            if (auto key = Lua::TextAt(lua, -2)) {
                keys.push_back(std::move(*key));
            }
        }
    });
}
