#pragma once

#include <lauxlib.h>

#include <optional>
#include <span>
#include <string>

/// The line between Lua and the editor. Lua is compiled as C++, so an error that is raised unwinds our frames.
///
/// Whatever makes Lua allocate may run finalizers, and with them any code of the extension. An API function therefore
/// takes its arguments first, then does its work without Lua, and returns values rather than references.
namespace Lua {

constexpr const char* NotANumberError = "The value is not a number.";

/// Raises a Lua error that names the calling line.
[[noreturn]] void Raise(lua_State* lua, const char* message);

/// A string, or a number in its text form; nothing for any other value. Leaves the value as it is.
std::optional<std::string> TextAt(lua_State* lua, int index);

/// The integer nearest to a number, with halves away from zero. Raises for NaN and for what is no number.
lua_Integer IntegerAt(lua_State* lua, int index);

/// Puts functions into the table on top of the stack.
void SetFunctions(lua_State* lua, std::span<const luaL_Reg> functions);

/// Puts functions into a global table, which is created when it is missing.
void SetFunctions(lua_State* lua, const char* table, std::span<const luaL_Reg> functions);

} // namespace Lua
