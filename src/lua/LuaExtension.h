#pragma once

#include "core/state/Reflect.h"
#include "lua/LuaState.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

class QVX_ExtensionAPI;
class QVX_LuaExtensions;

/// What "extension.json" holds of one extension.
struct ExtensionEntry
{
    std::string Name;      ///< The name of its folder.
    std::string NameId;    ///< Titles its window and its menu. Always made anew from `Name`.
    std::string Directory; ///< Absolute.
    bool Active = false;
    bool WindowOpen = false;

    QVX_REFLECT(Name, NameId, Directory, Active, WindowOpen);
};

/// A folder with a "main.lua", run in an interpreter of its own. Whatever goes wrong in it ends up in `ErrorText`; it
/// keeps running, but its window shows the errors until it is loaded again. Main thread only.
class QVX_LuaExtension : public ExtensionEntry
{
public:
    static constexpr size_t MaxErrorTextSize = 8192;

    QVX_LuaExtension(QVX_LuaExtensions& manager, ExtensionEntry entry);
    QVX_LuaExtension(const QVX_LuaExtension&) = delete;
    QVX_LuaExtension& operator=(const QVX_LuaExtension&) = delete;
    ~QVX_LuaExtension();

    /// Forgets the errors, runs "main.lua" and its `init` in a fresh interpreter, and registers its bindings. Without a
    /// "main.lua" it fails silently, and what was running runs on. Leaves `Active` as it is.
    bool Load();
    /// Closes the interpreter, which ends the child processes that are not detached, and clears `Active`.
    void Shutdown();

    void Update(float delta);
    /// `index` counts from 0.
    void ScriptChanged(size_t index);
    void RunBinding(const std::string& functionName);
    void ShowWindow();

    /// The errors since the last load, separated by line feeds.
    const std::string& ErrorText() const { return errorText; }

private:
    void ResetState();
    bool RegisterBindings();
    void DrawContent();
    void DrawErrors();

    /// Runs the extension's code, reports its failure, and leaves the UI's stacks as they were.
    bool Enter(const std::function<LuaFailure()>& code);
    /// Logs an error and adds it to the text. As most recur with every frame, only once, and only while there is room.
    void Error(const std::string& text);

    QVX_LuaExtensions& manager;
    std::string errorText;
    std::unordered_set<std::string> recordedErrors;
    /// Null while nothing is loaded. Outlives the state, whose finalizers may call it.
    std::unique_ptr<QVX_ExtensionAPI> api;
    std::unique_ptr<LuaState> state = std::make_unique<LuaState>();
};
