/*
 * Runs one extension's Lua code and draws its window. `Load` builds the interpreter and its API,
 * runs the script and its `init`, then registers the bindings. From then on each call into the
 * script passes through `Enter`, which turns a Lua failure or unbalanced UI calls into error text.
 * That text decides what the window shows: the script's `gui` while it is empty, else the errors
 * and a reload button.
 */
#include "lua/LuaExtension.h"

#include "core/log/Logger.h"
#include "core/text/Localization.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/util/Bytes.h"
#include "lua/LuaExtensions.h"
#include "lua/api/ExtensionAPI.h"

#include <imgui.h>

namespace {

constexpr const char* BindingTable = "binding";
constexpr const char* ErrorWithoutText = "(error without a message)";
constexpr ImVec2 FirstWindowSizeInLines = {26.f, 26.f};
constexpr ImVec2 FullWidth = {-1.f, 0.f};

} // namespace

QVX_LuaExtension::QVX_LuaExtension(QVX_LuaExtensions& manager, ExtensionEntry entry)
    : ExtensionEntry(std::move(entry)), manager(manager)
{
    // ImGui displays only what precedes `##` but derives the ID from the whole string: `Foo`
    // becomes `Foo##_Foo_` and is shown as `Foo`.
    NameId = Name + "##_" + Name + "_";
    QVX_FontAtlasBuilder::AddText(Name);
}

// Defined here because deleting `api` needs the complete type `QVX_ExtensionAPI`, which the header
// only declares.
QVX_LuaExtension::~QVX_LuaExtension() = default;

bool QVX_LuaExtension::Load()
{
    errorText.clear();
    recordedErrors.clear();

    const auto script = Util::ReadBytes(std::filesystem::path(Directory) / QVX_LuaExtensions::MainFile);
    if (!script || script->empty()) {
        return false;
    }

    ResetState();
    // The libraries come first: the API then replaces the `print` that the base library has set.
    state->OpenLibraries(Directory);
    api = std::make_unique<QVX_ExtensionAPI>(state->Handle(), *this, manager.Host(), manager.ExtensionLog);
    // The chain stops at the first failure, so `init` doesn't run after a broken script, and no
    // bindings are registered after a broken `init`.
    return Enter([&] { return state->Run(Util::AsText(*script)); }) && Enter([&] { return state->Call("init"); }) &&
           RegisterBindings();
}

bool QVX_LuaExtension::RegisterBindings()
{
    std::vector<std::string> functionNames;
    if (!Enter([&] { return state->ListKeys(BindingTable, functionNames); })) {
        return false;
    }
    for (const std::string& functionName : functionNames) {
        manager.AddBinding(NameId, Name + "::" + functionName, functionName);
    }
    return true;
}

void QVX_LuaExtension::Shutdown()
{
    ResetState();
    Active = false;
}

void QVX_LuaExtension::ResetState()
{
    // The assignment destroys the old interpreter, whose finalizers may still call the API.
    // Resetting `api` first would leave them with a dangling pointer.
    state = std::make_unique<LuaState>();
    api.reset();
}

void QVX_LuaExtension::Update(float delta)
{
    Enter([&] { return state->Call("update", delta); });
}

void QVX_LuaExtension::ScriptChanged(size_t index)
{
    // Lua counts from 1, so the first script, index 0, arrives as 1.
    Enter([&] { return state->CallIfDefined("scriptChange", static_cast<int64_t>(index) + 1); });
}

void QVX_LuaExtension::RunBinding(const std::string& functionName)
{
    Enter([&] { return state->CallField(BindingTable, functionName); });
}

void QVX_LuaExtension::ShowWindow()
{
    if (!WindowOpen || !Active) {
        return;
    }
    ImGui::SetNextWindowSize(FirstWindowSizeInLines * ImGui::GetFontSize(), ImGuiCond_FirstUseEver);
    ImGui::Begin(NameId.c_str(), &WindowOpen);
    if (errorText.empty()) {
        DrawContent();
    } else {
        DrawErrors();
    }
    ImGui::End();
}

void QVX_LuaExtension::DrawContent()
{
    if (manager.DevMode) {
        if (ImGui::Button(TrText(Tr::RELOAD), FullWidth)) {
            Load();
            return;
        }
        ImGui::Separator();
    }
    Enter([&] { return state->Call("gui"); });
}

void QVX_LuaExtension::DrawErrors()
{
    ImGui::PushTextWrapPos();
    ImGui::TextUnformatted(("Error:\n" + errorText).c_str());
    ImGui::PopTextWrapPos();
    if (ImGui::Button("Try reloading")) {
        Load();
    }
}

bool QVX_LuaExtension::Enter(const std::function<LuaFailure()>& code)
{
    if (api) {
        api->widgets.BeginCallback();
    }
    const LuaFailure failure = code();
    // Also done after a failure, since an error raised between a begin call and its end call skips
    // the latter. Without an API there are no widgets to balance.
    const bool balanced = !api || api->widgets.EndCallback();

    if (failure) {
        Error(failure->empty() ? ErrorWithoutText : *failure);
    }
    if (!balanced) {
        Error(QVX_ImGuiAPI::UnbalancedError);
    }
    return !failure && balanced;
}

void QVX_LuaExtension::Error(const std::string& text)
{
    // The size is tested first, so once the text is full the set of recorded errors stops growing
    // too.
    if (errorText.size() >= MaxErrorTextSize || !recordedErrors.insert(text).second) {
        return;
    }
    const std::string_view kept = std::string_view(text).substr(0, MaxErrorTextSize);
    QVX_Logger::Log(QVX_LogLevel::Error, kept);
    QVX_FontAtlasBuilder::AddText(kept);

    errorText.append(errorText.empty() ? "" : "\n").append(kept);
    // The separator and the new text can exceed the limit: 8000 bytes plus a line feed plus 300
    // make 8301, cut to 8192.
    errorText.resize(std::min(errorText.size(), MaxErrorTextSize));
}
