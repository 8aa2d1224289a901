#pragma once

#include "core/log/LogView.h"
#include "lua/ExtensionHost.h"
#include "lua/LuaExtension.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

/// The extensions: one for each folder in the preference folder's "extensions". Main thread only.
class QVX_LuaExtensions
{
public:
    static constexpr const char* MainFile = "main.lua";

    /// Reads "extension.json", scans the folder and writes the Core extension, in that order: at the very first start
    /// Core is therefore listed only by the next scan. Loads nothing.
    explicit QVX_LuaExtensions(ExtensionHost host);
    QVX_LuaExtensions(const QVX_LuaExtensions&) = delete;
    QVX_LuaExtensions& operator=(const QVX_LuaExtensions&) = delete;
    /// Writes "extension.json", then shuts every extension down.
    ~QVX_LuaExtensions();

    static std::filesystem::path Folder();

    /// Drops the extensions whose folder has gone, and appends an inactive one for each new folder.
    void ScanExtensionDir();
    /// Loads, or loads again, every active extension. One that fails stays active and shows its error.
    void LoadEnabled();

    /// Once a frame, after the UI's frame has begun.
    void Update();
    /// `index` is the script's place in the project, from 0.
    void ScriptChanged(size_t index);
    /// The log window and the extensions' own.
    void ShowWindows();

    /// Offers a function of an extension's table `binding` as a bindable action, for the rest of the run.
    void AddBinding(const std::string& nameId, const std::string& bindingId, const std::string& functionName);

    /// In the order of the file, then of discovery.
    std::span<const std::unique_ptr<QVX_LuaExtension>> Extensions() const { return extensions; }
    const ExtensionHost& Host() const { return host; }

    /// Gives each extension's window a button that reloads it.
    bool DevMode = false;
    bool ShowLogs = false;
    /// What the extensions print.
    QVX_LogView ExtensionLog;

private:
    struct ExtensionBinding
    {
        std::string nameId;
        std::string functionName;
    };

    void LoadConfig();
    void SaveConfig() const;
    void Append(ExtensionEntry entry);
    void RemoveMissing();
    static void WriteCoreExtension();
    void ExecuteBinding(const std::string& bindingId);

    ExtensionHost host;
    std::unordered_map<std::string, ExtensionBinding> bindings;
    /// Each has its own allocation, since its interpreter holds its address.
    std::vector<std::unique_ptr<QVX_LuaExtension>> extensions;
};
