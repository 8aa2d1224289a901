#pragma once

#include <lauxlib.h>

#include <memory>
#include <span>
#include <unordered_map>

/// Owns the C++ objects that one interpreter's userdata stand for, and must outlive it.
///
/// sol2's usertypes would live inside their userdata, where Lua code can destroy them twice (by calling `__gc`) or use
/// them afterwards (from another finalizer). Here a userdata is only a key, and one whose object has gone raises.
class LuaObjects
{
public:
    struct Property
    {
        const char* name;
        lua_CFunction get;           ///< Gets the object.
        lua_CFunction set = nullptr; ///< Gets the object and the value.
    };

    struct Type
    {
        const char* name;
        /// Whether `methods` is also a global table of that name.
        bool isGlobal = true;
        std::span<const luaL_Reg> methods{};
        std::span<const Property> properties{};
        /// What a number as the key reads and writes. `name` is not used.
        const Property* element = nullptr;
        std::span<const luaL_Reg> metamethods{};
    };

    /// `type` is not copied: it must outlive the interpreter.
    void Define(lua_State* lua, const Type& type);

    /// Pushes a new userdata, which keeps `object` alive until it is collected.
    void Push(lua_State* lua, const char* typeName, std::shared_ptr<void> object);
    /// The object of a userdata that `Push` made. Raises when it has been collected.
    std::shared_ptr<void> Get(lua_State* lua, int index) const;

    /// Tells the collector of memory that hangs on a userdata. It would otherwise let large copies pile up, taking each
    /// for a few bytes. May run finalizers.
    void ReportMemory(lua_State* lua, size_t bytes);

private:
    static int Collect(lua_State* lua);

    std::unordered_map<const void*, std::shared_ptr<void>> objects;
    size_t unreportedBytes = 0;
};
