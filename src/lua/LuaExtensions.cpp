/*
 * Keeps the list of extensions in step with the disk and passes the application's events on to the
 * active ones. Construction only fills the list; `LoadEnabled` then starts the scripts, and
 * `Update` and `ShowWindows` serve them in each frame. While loading, an extension calls back into
 * `AddBinding`, whose actions later look their extension up by `NameId` instead of holding a
 * pointer to it.
 */
#include "lua/LuaExtensions.h"

#include "core/input/Keybindings.h"
#include "core/state/ReflectJson.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"
#include "lua/CoreExtension.h"
#include "platform/ChildProcess.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr const char* ConfigFile = "extension.json";
constexpr int ConfigIndent = 4;
constexpr const char* BindingGroup = "Dynamic";

struct Config
{
    std::vector<ExtensionEntry> Extensions;
    bool DevMode = false;
    bool ShowLogs = false;

    QVX_REFLECT(Extensions, DevMode, ShowLogs);
};

// A lazy view: `Active` is tested as a loop reaches each element, and nothing is copied.
constexpr auto ActiveOnes = std::views::filter(&ExtensionEntry::Active);

} // namespace

QVX_LuaExtensions::QVX_LuaExtensions(ExtensionHost host) : host(std::move(host))
{
    // An extension may write to a program of `io.popen` that has ended.
    Platform::SurviveBrokenPipes();

    LoadConfig();
    ScanExtensionDir();
    WriteCoreExtension();
}

QVX_LuaExtensions::~QVX_LuaExtensions()
{
    // Saving must come first, because `Shutdown` clears `Active` and the next start would find
    // every extension disabled.
    SaveConfig();
    for (const auto& extension : extensions) {
        extension->Shutdown();
    }
}

std::filesystem::path QVX_LuaExtensions::Folder()
{
    return Util::UserDataPath("extensions");
}

void QVX_LuaExtensions::LoadConfig()
{
    // A file that can't be read counts as empty text, which is no valid JSON, so the list stays
    // empty and the flags keep their defaults.
    const Bytes bytes = Util::ReadBytes(Util::UserDataPath(ConfigFile)).value_or(Bytes());
    const auto json = Util::TryParseJson(Util::AsText(bytes));
    if (!json) {
        return;
    }
    Config config;
    QVX_Reflect::ReadJson(config, *json, false);
    DevMode = config.DevMode;
    ShowLogs = config.ShowLogs;
    for (ExtensionEntry& entry : config.Extensions) {
        Append(std::move(entry));
    }
}

void QVX_LuaExtensions::SaveConfig() const
{
    Config config{.DevMode = DevMode, .ShowLogs = ShowLogs};
    for (const auto& extension : extensions) {
        // Copies only the `ExtensionEntry` base; the interpreter and the errors are not part of
        // what is saved.
        config.Extensions.push_back(*extension);
    }
    nlohmann::json json;
    QVX_Reflect::WriteJson(config, json, false);
    Util::WriteBytes(Util::UserDataPath(ConfigFile), Util::AsBytes(Util::JsonToText(json, ConfigIndent)));
}

void QVX_LuaExtensions::Append(ExtensionEntry entry)
{
    // The extension's constructor rebuilds `NameId` from `Name`, so neither a stale one from the
    // file nor the empty one from a scan matters.
    extensions.push_back(std::make_unique<QVX_LuaExtension>(*this, std::move(entry)));
}

void QVX_LuaExtensions::ScanExtensionDir()
{
    Util::CreateDirectories(Folder());
    RemoveMissing();
    for (const std::filesystem::path& path : Util::ListFolder(Folder())) {
        const std::string name = path.filename().string();
        // With an error code, an entry that can't be examined counts as no directory instead of
        // throwing. A name that is already listed keeps its entry, along with its flags and its
        // running interpreter.
        std::error_code error;
        if (std::filesystem::is_directory(path, error) &&
            std::ranges::find(extensions, name, &ExtensionEntry::Name) == extensions.end()) {
            Append({.Name = name, .Directory = path.string()});
        }
    }
}

void QVX_LuaExtensions::RemoveMissing()
{
    // Erasing an element also closes its interpreter. Its bindings stay registered, but then find
    // no extension and do nothing.
    std::erase_if(extensions, [](const auto& extension) { return !Util::PathExists(extension->Directory); });
}

void QVX_LuaExtensions::WriteCoreExtension()
{
    const std::filesystem::path folder = Folder() / "Core";
    if (Util::CreateDirectories(folder)) {
        Util::WriteBytes(folder / MainFile, Util::AsBytes(CoreExtensionText));
    }
}

void QVX_LuaExtensions::LoadEnabled()
{
    for (const auto& extension : extensions | ActiveOnes) {
        extension->Load();
    }
}

void QVX_LuaExtensions::Update()
{
    for (const auto& extension : extensions | ActiveOnes) {
        extension->Update(ImGui::GetIO().DeltaTime);
    }
}

void QVX_LuaExtensions::ScriptChanged(size_t index)
{
    for (const auto& extension : extensions | ActiveOnes) {
        extension->ScriptChanged(index);
    }
}

void QVX_LuaExtensions::ShowWindows()
{
    if (ShowLogs) {
        ExtensionLog.Draw("Extension Log Output", &ShowLogs);
    }
    // Not filtered, as `ShowWindow` itself returns early for an extension that is inactive or has
    // its window closed.
    for (const auto& extension : extensions) {
        extension->ShowWindow();
    }
}

void QVX_LuaExtensions::AddBinding(const std::string& nameId, const std::string& bindingId,
                                   const std::string& functionName)
{
    // A reload brings the same ID with the same values, so the existing entry can stay.
    bindings.try_emplace(bindingId, ExtensionBinding{nameId, functionName});
    // The action captures the ID by value, so it survives reloads and removed extensions. It also
    // captures `this`, and must not run once the manager is gone.
    host.keybindings.AddAction(
        {.Id = bindingId, .Body = [this, bindingId] { ExecuteBinding(bindingId); }, .IsDynamic = true}, bindingId,
        BindingGroup);
}

void QVX_LuaExtensions::ExecuteBinding(const std::string& bindingId)
{
    // `at` finds its entry, since `AddBinding` stores it before it registers the action, and
    // nothing erases entries.
    const ExtensionBinding& binding = bindings.at(bindingId);
    for (const auto& extension : extensions | ActiveOnes) {
        if (extension->NameId == binding.nameId) {
            extension->RunBinding(binding.functionName);
            return;
        }
    }
}
