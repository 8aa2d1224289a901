/*
 * Helpers that read Lua values strictly, raise errors and register functions.
 */
#include "lua/api/LuaValues.h"

#include <cmath>
#include <cstdlib>

namespace Lua {

void Raise(lua_State* lua, const char* message)
{
    // Through "%s", so that a percent sign in the message isn't taken for a format.
    luaL_error(lua, "%s", message);
    std::abort();
}

std::optional<std::string> TextAt(lua_State* lua, int index)
{
    if (!lua_isstring(lua, index)) {
        return std::nullopt;
    }
    // Works on a copy, since `lua_tolstring` turns a number into a string in place.
    lua_pushvalue(lua, index);
    size_t size = 0;
    const char* characters = lua_tolstring(lua, -1, &size);
    std::string text(characters, size);
    lua_pop(lua, 1);
    return text;
}

lua_Integer IntegerAt(lua_State* lua, int index)
{
    if (lua_isinteger(lua, index)) {
        return lua_tointeger(lua, index);
    }
    const double number = std::round(lua_tonumber(lua, index));
    // The type is tested too, because `lua_tonumber` accepts text such as "12".
    if (lua_type(lua, index) != LUA_TNUMBER || std::isnan(number)) {
        Raise(lua, NotANumberError);
    }
    if (lua_Integer integer = 0; lua_numbertointeger(number, &integer)) {
        return integer;
    }
    // Beyond the integer range the nearest limit is used: 1e300 gives `LUA_MAXINTEGER`.
    return number < 0.0 ? LUA_MININTEGER : LUA_MAXINTEGER;
}

void SetFunctions(lua_State* lua, std::span<const luaL_Reg> functions)
{
    for (const auto& [name, function] : functions) {
        lua_pushcfunction(lua, function);
        lua_setfield(lua, -2, name);
    }
}

void SetFunctions(lua_State* lua, const char* table, std::span<const luaL_Reg> functions)
{
    lua_pushglobaltable(lua);
    luaL_getsubtable(lua, -1, table);
    SetFunctions(lua, functions);
    lua_pop(lua, 2);
}

} // namespace Lua
