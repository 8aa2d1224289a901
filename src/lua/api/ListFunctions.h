/*
 * Exposes a `std::vector` to Lua as a list with indices from 1. The functions turn an index into a
 * checked place with `PlaceOf` or `RequirePlace`, then leave the conversion of elements to
 * `Elements`. `Type` gathers them for `LuaObjects::Define`, where the same `Get` and `Set` serve
 * both `list[i]` and the named methods. Reading outside the list gives nothing, while writing
 * outside it raises.
 */
#pragma once

#include "lua/api/Binding.h"

#include <algorithm>
#include <vector>

namespace Lua {

constexpr const char* OutOfBoundsError = "Out of bounds index.";

/// The place, from 0, that an index from Lua names among `count` things.
inline std::optional<size_t> PlaceOf(Integer index, size_t count)
{
    // Of 3 things, index 3 gives place 2, while 0 and 4 give nothing. The sign is tested first, as
    // the cast would make a negative index huge.
    if (index.value < 1 || static_cast<size_t>(index.value) > count) {
        return std::nullopt;
    }
    return static_cast<size_t>(index.value) - 1;
}

inline size_t RequirePlace(lua_State* lua, Integer index, size_t count)
{
    const auto place = PlaceOf(index, count);
    if (!place) {
        Raise(lua, OutOfBoundsError);
    }
    return *place;
}

/// A vector as Lua sees it: the operations of sol2's containers, with every index checked.
///
/// `Elements` has the types `Stored`, `Parameter` and `Result`, and converts with `FromLua(lua, parameter)` and
/// `ToLua(list, place)`.
template <typename Elements>
struct ListFunctions
{
    using Vector = std::vector<typename Elements::Stored>;
    using List = Object<Vector>;
    using Parameter = typename Elements::Parameter;
    using Result = typename Elements::Result;

    static lua_Integer Size(List list) { return std::ssize(*list); }
    static bool IsEmpty(List list) { return list->empty(); }
    static void Clear(List list) { list->clear(); }
    static void Add(sol::this_state lua, List list, Parameter value) { list->push_back(Elements::FromLua(lua, value)); }

    static std::optional<Result> Get(List list, Integer index)
    {
        const auto place = PlaceOf(index, list->size());
        return place ? std::optional(Elements::ToLua(list, *place)) : std::nullopt;
    }

    /// Appends when the index is the first beyond the end.
    static void Set(sol::this_state lua, List list, Integer index, Parameter value)
    {
        // One more than the size is allowed: with 3 elements, index 4 appends and 5 raises.
        const auto place = PlaceOf(index, list->size() + 1);
        if (!place) {
            luaL_error(lua, "sol: out of bounds (too %s) for set on '%s'", index.value < 1 ? "small" : "big",
                       TypeName<Vector>);
        } else if (*place == list->size()) {
            Add(lua, list, value);
        } else {
            (*list)[*place] = Elements::FromLua(lua, value);
        }
    }

    static void Insert(sol::this_state lua, List list, Integer index, Parameter value)
    {
        // Index size + 1 inserts at the end. A value that can't be converted raises before the
        // list changes.
        list->insert(list->begin() + RequirePlace(lua, index, list->size() + 1), Elements::FromLua(lua, value));
    }

    static void Erase(sol::this_state lua, List list, Integer index)
    {
        list->erase(list->begin() + RequirePlace(lua, index, list->size()));
    }

    // `list[2] = nil` closes the gap, so later elements move down by one, unlike in a Lua table.
    static void SetNil(sol::this_state lua, List list, Integer index, sol::lua_nil_t) { Erase(lua, list, index); }

    static std::optional<lua_Integer> IndexOf(sol::this_state lua, List list, Parameter value)
    {
        // The first match by the element's `==`. For actions that means time and position, so the
        // selection plays no part.
        const auto found = std::ranges::find(*list, Elements::FromLua(lua, value));
        return found != list->end() ? std::optional<lua_Integer>(found - list->begin() + 1) : std::nullopt;
    }

    static std::optional<Result> Find(sol::this_state lua, List list, Parameter value)
    {
        // 0 is no valid index, so `Get` turns a failed search into nothing. A hit yields the
        // list's own element, not the value passed in.
        return Get(list, {IndexOf(lua, list, value).value_or(0)});
    }

    /// As Lua's `next`: the index and the element behind the index that is the second argument, or else the first.
    static std::optional<std::tuple<lua_Integer, Result>> Next(sol::this_state lua, List list)
    {
        // The previous index, counted from 1, equals the next place, counted from 0: after index 1
        // comes place 1, returned as index 2. With 3 elements, 3 ends the walk.
        const lua_Integer previous = lua_isnoneornil(lua, 2) ? 0 : IntegerAt(lua, 2);
        if (previous < 0 || previous >= Size(list)) {
            return std::nullopt;
        }
        return std::tuple(previous + 1, Elements::ToLua(list, static_cast<size_t>(previous)));
    }

    static int Pairs(lua_State* lua)
    {
        // Drops surplus arguments, then puts `Next` below the list. The loop's third value is left
        // out and so is nil, which makes `Next` begin at the first element.
        lua_settop(lua, 1);
        lua_pushcfunction(lua, Bound<Next>);
        lua_insert(lua, 1);
        return 2;
    }

    static constexpr LuaObjects::Property Element = {nullptr, Bound<Get>, Bound<Set, SetNil>};
    static constexpr luaL_Reg Metamethods[] = {{"__len", Bound<Size>}, {"__pairs", Pairs}};
    static constexpr luaL_Reg Methods[] = {
        {"at", Element.get},       {"get", Element.get},    {"set", Element.set},         {"size", Bound<Size>},
        {"empty", Bound<IsEmpty>}, {"clear", Bound<Clear>}, {"add", Bound<Add>},          {"insert", Bound<Insert>},
        {"erase", Bound<Erase>},   {"find", Bound<Find>},   {"index_of", Bound<IndexOf>}, {"next", Bound<Next>},
        {"pairs", Pairs},
    };
    // No global table is made, so Lua code gets such lists only from API functions.
    static constexpr LuaObjects::Type Type = {.name = TypeName<Vector>,
                                              .isGlobal = false,
                                              .methods = Methods,
                                              .element = &Element,
                                              .metamethods = Metamethods};
};

} // namespace Lua
