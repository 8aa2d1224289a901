#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct lua_State;

namespace sol {
class state;
}

/// The text of a Lua error, or nothing when all went well.
using LuaFailure = std::optional<std::string>;

/// One interpreter, and the only way into the code that it holds. Even reading a global can run a metamethod that
/// raises, so each operation is one protected call from its first step to its last.
class LuaState
{
public:
    using Argument = std::variant<std::monostate, double, int64_t>;

    /// Without any library.
    LuaState();
    /// Runs the finalizers of all objects.
    ~LuaState();

    lua_State* Handle() const;

    /// Opens the standard libraries but `debug`, and has `require` also search `folder` and its "lib".
    void OpenLibraries(const std::filesystem::path& folder);

    /// Runs source text or a precompiled chunk.
    [[nodiscard]] LuaFailure Run(std::string_view chunk);
    [[nodiscard]] LuaFailure Call(const char* global, Argument argument = {});
    [[nodiscard]] LuaFailure CallIfDefined(const char* global, Argument argument);
    /// Calls a field of a global table. Does nothing when the field is nil, or the global is no table.
    [[nodiscard]] LuaFailure CallField(const char* table, const std::string& field);
    /// Appends those keys of a global table that are strings or numbers. A nil global has none.
    [[nodiscard]] LuaFailure ListKeys(const char* table, std::vector<std::string>& keys);

private:
    std::unique_ptr<sol::state> state;
};
