#pragma once

#include "lua/api/ExtensionAPI.h"
#include "lua/api/LuaValues.h"

#include <sol/sol.hpp>

#include <memory>

/// How C++ functions become Lua functions. Slow to compile: for the source files of this folder only.
namespace Lua {

/// A C++ function, or several as overloads, with its arguments checked and converted and its results pushed.
template <auto... Functions>
int Bound(lua_State* lua)
{
    return sol::c_call<sol::wrap<decltype(Functions), Functions>...>(lua);
}

/// An integer parameter, which takes any number but NaN; see `IntegerAt`.
struct Integer
{
    lua_Integer value;
};

template <typename Handler>
bool sol_lua_check(sol::types<Integer>, lua_State* lua, int index, Handler&& handler, sol::stack::record& tracking)
{
    return sol::stack::check<double>(lua, index, std::forward<Handler>(handler), tracking);
}

inline Integer sol_lua_get(sol::types<Integer>, lua_State* lua, int index, sol::stack::record& tracking)
{
    tracking.use(1);
    return {IntegerAt(lua, index)};
}

/// The name under which `LuaObjects::Define` knows `T`. Each type that Lua sees specialises it.
template <typename T>
constexpr const char* TypeName = nullptr;

/// A parameter or result that is a userdata in Lua. As a parameter it is never null.
template <typename T>
struct Object
{
    std::shared_ptr<T> shared;

    T& operator*() const { return *shared; }
    T* operator->() const { return shared.get(); }
};

template <typename T>
Object<T> MakeObject(T value)
{
    return {std::make_shared<T>(std::move(value))};
}

template <typename T, typename Handler>
bool sol_lua_check(sol::types<Object<T>>, lua_State* lua, int index, Handler&& handler, sol::stack::record& tracking)
{
    tracking.use(1);
    const bool matches = luaL_testudata(lua, index, TypeName<T>) != nullptr;
    if (!matches) {
        handler(lua, index, sol::type::userdata, sol::type_of(lua, index), TypeName<T>);
    }
    return matches;
}

template <typename T>
Object<T> sol_lua_get(sol::types<Object<T>>, lua_State* lua, int index, sol::stack::record& tracking)
{
    tracking.use(1);
    luaL_checkudata(lua, index, TypeName<T>);
    return {std::static_pointer_cast<T>(QVX_ExtensionAPI::Of(lua).objects.Get(lua, index))};
}

template <typename T>
int sol_lua_push(lua_State* lua, const Object<T>& object)
{
    QVX_ExtensionAPI::Of(lua).objects.Push(lua, TypeName<T>, object.shared);
    return 1;
}

} // namespace Lua
