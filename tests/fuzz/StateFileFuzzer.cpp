/*
 * Reads the input as a CBOR file of application states, then works with the preferences and key
 * bindings that result. Input that isn't CBOR is skipped.
 */
#include "app/state/PreferenceState.h"
#include "core/input/Keybindings.h"
#include "core/util/Json.h"
#include "support/Fuzzing.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

using Fuzzing::Require;

namespace {

// True if the file could be decoded, whatever ReadAppStates made of its content.
bool Load(std::span<const uint8_t> file)
{
    const auto states = Util::CborToJson(file);
    if (states) {
        QVX_StateManager::ReadAppStates(*states);
    }
    return states.has_value();
}

Bytes Save()
{
    return Util::JsonToCbor(QVX_StateManager::WriteAppStates());
}

} // namespace

void Fuzz(std::span<const uint8_t> input)
{
    // Static, so that one context is created at the first input and serves all later ones.
    [[maybe_unused]] static const ImGuiContext* const context = ImGui::CreateContext();

    // As in the program, some states are registered before the file is read and some after it.
    const auto preferences = QVX_AppStateHandle<PreferenceState>::Register();
    if (!Load(input)) {
        return;
    }
    Require(preferences.Get().defaultFontSize > 0 && preferences.Get().framerateLimit > 0, "preferences are usable");

    QVX_Keybindings keybindings;
    keybindings.AddAction({"undo", [] {}}, Tr::UNDO, "Core", {Ctrl + Key::Z});
    keybindings.ProcessTriggers();
    for (const QVX_KeyTrigger& trigger : QVX_AppStateHandle<QVX_KeybindingState>::Register().Get().Triggers) {
        trigger.ToString();
    }

    const Bytes saved = Save();
    // Compares two saves rather than a save with the input, which may be written differently. The
    // load has to run before the second Save, and && sees to that.
    Require(Load(saved) && Save() == saved, "a saved file reads back as it was");
}
