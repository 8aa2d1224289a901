#pragma once

#include <string_view>
#include <tuple>

/// Names, inside a struct, the members that are stored. Each one's JSON key is its name; core/state/ReflectJson.h does
/// the writing and reading.
///
/// A struct whose stored values need checking also has a member `void Sanitize()`, which runs after every read.
#define QVX_REFLECT(...)                                                                                               \
    auto Fields()                                                                                                      \
    {                                                                                                                  \
        return std::tie(__VA_ARGS__);                                                                                  \
    }                                                                                                                  \
    auto Fields() const                                                                                                \
    {                                                                                                                  \
        return std::tie(__VA_ARGS__);                                                                                  \
    }                                                                                                                  \
    static constexpr std::string_view FieldList = #__VA_ARGS__
