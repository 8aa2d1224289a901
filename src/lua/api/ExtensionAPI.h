#pragma once

#include "lua/ExtensionHost.h"
#include "lua/api/ImGuiAPI.h"
#include "lua/api/LuaObjects.h"

struct ExtensionEntry;
class QVX_LogView;

/// Installs the API of docs/lua-api.md into one interpreter, and holds what its functions need. It must outlive the
/// interpreter. No function keeps anything in Lua, where an extension could replace it or have it collected.
class QVX_ExtensionAPI
{
public:
    /// `lua` has its libraries, and has run no code yet.
    QVX_ExtensionAPI(lua_State* lua, const ExtensionEntry& extension, const ExtensionHost& host, QVX_LogView& log);
    QVX_ExtensionAPI(const QVX_ExtensionAPI&) = delete;
    QVX_ExtensionAPI& operator=(const QVX_ExtensionAPI&) = delete;

    /// The API of an interpreter, or of one of its coroutines.
    static QVX_ExtensionAPI& Of(lua_State* lua);

    const ExtensionEntry& extension;
    const ExtensionHost& host;
    QVX_LogView& log;
    LuaObjects objects;
    QVX_ImGuiAPI widgets;
};

/// The types `Funscript` and `Action`, and the functions of `qvx` that concern scripts.
namespace QVX_FunscriptAPI {
void Install(lua_State* lua);
}

/// The table `player`.
namespace QVX_PlayerAPI {
void Install(lua_State* lua);
}

/// The type `Process`.
namespace QVX_ProcessAPI {
void Install(lua_State* lua);
}
