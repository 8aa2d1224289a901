/*
 * Fills a fresh interpreter with what extensions can call, and gives those functions their way
 * back to C++. The constructor stores its own address in the interpreter's extra space before it
 * installs anything; `Of` reads it there whenever a function needs the extension, the host or the
 * log.
 */
#include "lua/api/ExtensionAPI.h"

#include "core/log/LogView.h"
#include "core/ui/FontAtlasBuilder.h"
#include "lua/LuaExtension.h"
#include "lua/api/LuaValues.h"

namespace {

constexpr lua_Integer ApiVersion = 1;

// Runs before main.lua, which can then add functions to the empty `binding` table. `clamp(12, 0,
// 10)` takes max(12, 0) = 12, then min(10, 12) = 10.
constexpr const char* Prelude = R"(
binding = {}

function clamp(val, min, max)
    return math.min(max, math.max(val, min))
end
)";

/// Lua copies this slot into each new coroutine.
QVX_ExtensionAPI*& ApiSlot(lua_State* lua)
{
    static_assert(LUA_EXTRASPACE >= sizeof(QVX_ExtensionAPI*));
    return *static_cast<QVX_ExtensionAPI**>(lua_getextraspace(lua));
}

int Version(lua_State* lua)
{
    lua_pushinteger(lua, ApiVersion);
    return 1;
}

int ExtensionDir(lua_State* lua)
{
    lua_pushstring(lua, QVX_ExtensionAPI::Of(lua).extension.Directory.c_str());
    return 1;
}

int LuaPrint(lua_State* lua)
{
    const QVX_ExtensionAPI& api = QVX_ExtensionAPI::Of(lua);
    std::string line = '[' + api.extension.Name + "]: ";
    for (int index = 1; index <= lua_gettop(lua); ++index) {
        const auto text = Lua::TextAt(lua, index);
        if (!text) {
            Lua::Raise(lua, "Type can't be turned into a string.");
        }
        // Cuts each argument at its first zero byte; without one, `find` gives `npos` and the
        // whole text is added. In an extension `Foo`, `print("a", 1)` logs `[Foo]: a 1 `.
        line.append(*text, 0, text->find('\0')) += ' ';
    }
    QVX_FontAtlasBuilder::AddText(line);
    // Passed as an argument, not as the format, so percent signs in the script's text stay
    // literal.
    api.log.AddLog("%s\n", line.c_str());
    return 0;
}

constexpr luaL_Reg Functions[] = {{"Version", Version}, {"ExtensionDir", ExtensionDir}};

} // namespace

QVX_ExtensionAPI::QVX_ExtensionAPI(lua_State* lua, const ExtensionEntry& extension, const ExtensionHost& host,
                                   QVX_LogView& log)
    : extension(extension), host(host), log(log)
{
    ApiSlot(lua) = this;
    Lua::SetFunctions(lua, "qvx", Functions);
    QVX_ImGuiAPI::Install(lua);
    QVX_ProcessAPI::Install(lua);
    QVX_FunscriptAPI::Install(lua);
    QVX_PlayerAPI::Install(lua);
    lua_register(lua, "print", LuaPrint);

    lua_pushlightuserdata(lua, this);
    lua_setglobal(lua, "QVX_ExtensionPtr");

    static_cast<void>(luaL_dostring(lua, Prelude));
    lua_settop(lua, 0);
}

QVX_ExtensionAPI& QVX_ExtensionAPI::Of(lua_State* lua)
{
    return *ApiSlot(lua);
}
