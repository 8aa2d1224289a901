#pragma once

#include "core/state/Reflect.h"
#include "core/util/Bytes.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <utility>
#include <vector>

/// Writes and reads reflected structs, and the types of their fields, as JSON.
namespace QVX_Reflect {

/// Splits "a, b, c" into its names.
template <size_t Count>
constexpr std::array<std::string_view, Count> SplitFieldList(std::string_view list)
{
    std::array<std::string_view, Count> names;
    for (std::string_view& name : names) {
        list.remove_prefix(list.find_first_not_of(", "));
        name = list.substr(0, list.find_first_of(", "));
        list.remove_prefix(name.size());
    }
    return names;
}

template <typename T>
using Plain = std::remove_const_t<T>;

/// Calls `visit(key, field)` for each stored field of a struct, in their order.
template <typename T, typename Visitor>
requires requires
{
    T::FieldList;
}
void ForEachField(T& object, Visitor visit)
{
    static constexpr auto Names = SplitFieldList<std::tuple_size_v<decltype(object.Fields())>>(T::FieldList);
    size_t index = 0;
    std::apply([&](auto&... fields) { (visit(Names[index++], fields), ...); }, object.Fields());
}

template <typename T, typename Visitor>
requires std::same_as<Plain<T>, ImVec2> || std::same_as<Plain<T>, ImVec4>
void ForEachField(T& vector, Visitor visit)
{
    visit("x", vector.x);
    visit("y", vector.y);
    if constexpr (std::same_as<Plain<T>, ImVec4>) {
        visit("z", vector.z);
        visit("w", vector.w);
    }
}

template <typename T, typename Visitor>
requires std::same_as<Plain<T>, ImColor>
void ForEachField(T& color, Visitor visit)
{
    visit("Value", color.Value);
}

template <typename T>
concept Struct = requires(T& object, void (*visit)(...))
{
    ForEachField(object, visit);
};

template <typename T>
concept Vector = std::same_as<T, std::vector<typename T::value_type>>;

/// With `binary`, bytes become one binary value rather than an array of numbers.
template <typename T>
void WriteJson(const T& value, nlohmann::json& target, bool binary)
{
    if constexpr (Struct<T>) {
        ForEachField(value, [&](std::string_view key, const auto& field) { WriteJson(field, target[key], binary); });
    } else if constexpr (std::same_as<T, Bytes>) {
        target = binary ? nlohmann::json::binary(value) : nlohmann::json(value);
    } else if constexpr (Vector<T>) {
        target = nlohmann::json::array();
        for (const auto& element : value) {
            WriteJson(element, target.emplace_back(), binary);
        }
    } else {
        target = value;
    }
}

/// Any number or boolean. Refuses what has no value in `T`: not a number, or a fraction beyond its range.
template <typename T>
[[nodiscard]] bool ReadNumber(T& value, const nlohmann::json& source)
{
    if (source.is_boolean()) {
        value = source.get<bool>() ? 1 : 0;
        return true;
    }
    if (source.is_number_float()) {
        // The largest 64-bit integers round up as doubles, hence the strict test.
        const double number = std::integral<T> ? std::trunc(source.get<double>()) : source.get<double>();
        const auto lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        const auto highest = static_cast<double>(std::numeric_limits<T>::max());
        if (!(number >= lowest && (std::integral<T> ? number < highest + 1.0 : number <= highest))) {
            return false;
        }
    }
    if (source.is_number()) {
        value = source.get<T>();
    }
    return source.is_number();
}

template <typename T>
bool ReadJson(T& value, const nlohmann::json& source, bool binary);

void WarnOfMissingField(std::string_view key);

/// A member that is missing, or of a kind that the field doesn't take, leaves the field as it is, with a warning.
template <typename T>
void ReadField(std::string_view key, T& field, const nlohmann::json& object, bool binary)
{
    const auto member = object.find(key);
    if (member == object.end() || !ReadJson(field, *member, binary)) {
        WarnOfMissingField(key);
    }
}

/// Takes the elements of an array, the members of an object, nothing from null, and any other value as one element.
template <Vector T>
[[nodiscard]] bool ReadVector(T& vector, const nlohmann::json& source, bool binary)
{
    if constexpr (std::same_as<T, Bytes>) {
        if (binary && source.is_binary()) {
            vector = source.get_binary();
            return true;
        }
    }
    T elements;
    for (const nlohmann::json& element : source) {
        if (!ReadJson(elements.emplace_back(), element, binary)) {
            return false;
        }
    }
    vector = std::move(elements);
    return true;
}

/// Never throws. False, with `value` unchanged, when `source` is of a kind that `T` doesn't take; a struct takes any.
template <typename T>
bool ReadJson(T& value, const nlohmann::json& source, bool binary)
{
    if constexpr (Struct<T>) {
        ForEachField(value, [&](std::string_view key, auto& field) { ReadField(key, field, source, binary); });
        if constexpr (requires { value.Sanitize(); }) {
            value.Sanitize();
        }
        return true;
    } else if constexpr (Vector<T>) {
        return ReadVector(value, source, binary);
    } else if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>) {
        const bool matches = std::same_as<T, bool> ? source.is_boolean() : source.is_string();
        if (matches) {
            source.get_to(value);
        }
        return matches;
    } else if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        const bool read = ReadNumber(number, source);
        value = static_cast<T>(number);
        return read;
    } else {
        return ReadNumber(value, source);
    }
}

} // namespace QVX_Reflect
