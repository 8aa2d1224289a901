/*
 * Connects userdata in Lua with C++ objects kept in a map whose key is the userdata's address.
 * `Define` builds a metatable per type, whose `__index` and `__newindex` closures carry the type
 * and look up properties, elements and methods. `Push` adds an entry, `Get` finds it, and
 * `Collect` removes it as the finalizer. `Define` must come before `Push` for a type, or the
 * userdata would get no metatable.
 */
#include "lua/api/LuaObjects.h"

#include "lua/api/LuaValues.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr int KeyIndex = 2;
constexpr int TypeUpvalue = lua_upvalueindex(1);
constexpr int MethodsUpvalue = lua_upvalueindex(2);

/// About what a small object and its entry in the map take.
constexpr size_t BytesPerObject = 160;
constexpr size_t BytesPerKilobyte = 1024;

const LuaObjects::Type& BoundType(lua_State* lua)
{
    return *static_cast<const LuaObjects::Type*>(lua_touserdata(lua, TypeUpvalue));
}

/// Finds what the key names, and leaves on the stack the arguments that its functions expect.
const LuaObjects::Property* TakeProperty(lua_State* lua)
{
    const LuaObjects::Type& type = BoundType(lua);
    // Tests the exact type, as `lua_isstring` would also accept numbers. A number key stays on the
    // stack, because the element's functions need it as their index.
    if (lua_type(lua, KeyIndex) != LUA_TSTRING) {
        return lua_type(lua, KeyIndex) == LUA_TNUMBER ? type.element : nullptr;
    }
    const std::string_view key = lua_tostring(lua, KeyIndex);
    const auto property = std::ranges::find(type.properties, key, &LuaObjects::Property::name);
    if (property == type.properties.end()) {
        return nullptr;
    }
    // Turns object, key, value into object, value, which is what a setter expects.
    lua_remove(lua, KeyIndex);
    return &*property;
}

int ReadMember(lua_State* lua)
{
    if (const auto* property = TakeProperty(lua)) {
        return property->get(lua);
    }
    // Replaces the key with the method of that name, or with nil when there is none.
    lua_rawget(lua, MethodsUpvalue);
    return 1;
}

int WriteMember(lua_State* lua)
{
    const auto* property = TakeProperty(lua);
    if (!property) {
        return luaL_error(lua, "%s has no property '%s'.", BoundType(lua).name, luaL_tolstring(lua, KeyIndex, nullptr));
    }
    if (!property->set) {
        Lua::Raise(lua, "sol: cannot write to a readonly property");
    }
    return property->set(lua);
}

} // namespace

void LuaObjects::Define(lua_State* lua, const Type& type)
{
    luaL_newmetatable(lua, type.name);
    Lua::SetFunctions(lua, type.metamethods);
    lua_pushstring(lua, type.name);
    // `getmetatable` then returns the name, and `setmetatable` refuses to change the metatable.
    lua_setfield(lua, -2, "__metatable");
    lua_pushlightuserdata(lua, this);
    lua_pushcclosure(lua, Collect, 1);
    lua_setfield(lua, -2, "__gc");

    lua_pushlightuserdata(lua, const_cast<Type*>(&type));
    lua_pushcclosure(lua, WriteMember, 1);
    lua_setfield(lua, -2, "__newindex");

    lua_pushlightuserdata(lua, const_cast<Type*>(&type));
    lua_newtable(lua);
    Lua::SetFunctions(lua, type.methods);
    if (type.isGlobal) {
        // The global is the same table that `__index` reads, so a function added to it in Lua
        // becomes a method of the objects.
        lua_pushvalue(lua, -1);
        lua_setglobal(lua, type.name);
    }
    lua_pushcclosure(lua, ReadMember, 2);
    lua_setfield(lua, -2, "__index");
    lua_pop(lua, 1);
}

void LuaObjects::Push(lua_State* lua, const char* typeName, std::shared_ptr<void> object)
{
    ReportMemory(lua, BytesPerObject);
    const void* key = lua_newuserdatauv(lua, 1, 0);
    luaL_setmetatable(lua, typeName);
    objects[key] = std::move(object);
}

std::shared_ptr<void> LuaObjects::Get(lua_State* lua, int index) const
{
    const auto entry = objects.find(lua_touserdata(lua, index));
    if (entry == objects.end()) {
        Lua::Raise(lua, "The object has already been collected.");
    }
    // Returned as an owner, so the object outlives a collection that happens during the call.
    return entry->second;
}

void LuaObjects::ReportMemory(lua_State* lua, size_t bytes)
{
    unreportedBytes += bytes;
    if (unreportedBytes >= BytesPerKilobyte && lua_gc(lua, LUA_GCISRUNNING) == 1) {
        // The counter is reset before the step, whose finalizers may report memory again. 2500
        // bytes make a step of 2; the rest is dropped.
        lua_gc(lua, LUA_GCSTEP, static_cast<int>(std::exchange(unreportedBytes, 0) / BytesPerKilobyte));
    }
}

int LuaObjects::Collect(lua_State* lua)
{
    // Erasing a missing key does nothing, so a second `__gc` on the same userdata has no effect.
    static_cast<LuaObjects*>(lua_touserdata(lua, lua_upvalueindex(1)))->objects.erase(lua_touserdata(lua, 1));
    return 0;
}
