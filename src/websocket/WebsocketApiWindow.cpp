/*
 * Draws the settings window of the websocket server with ImGui, anew in each call. The checkbox
 * starts or stops the server and stores the wish in the persistent state. The port field edits
 * that state only, so a running server keeps its port.
 */
#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "websocket/WebsocketApi.h"

#include <imgui_internal.h>

#include <charconv>
#include <cstdint>

namespace {

constexpr ImVec4 AddressColor{0.f, 1.f, 0.f, 1.f};

/// Not 0 for a character that is refused.
int PortCharFilter(ImGuiInputTextCallbackData* data)
{
    return data->EventChar < '0' || data->EventChar > '9';
}

// Digits that overflow 16 bits count as too high: 65535 passes, 65536 does not. Empty text is a
// different error and so passes too.
bool IsAboveHighestPort(const std::string& digits)
{
    uint16_t port = 0;
    return std::from_chars(digits.data(), digits.data() + digits.size(), port).ec == std::errc::result_out_of_range;
}

void ShowPortField(std::string& port)
{
    constexpr ImGuiInputTextFlags Flags = ImGuiInputTextFlags_CharsDecimal | ImGuiInputTextFlags_CallbackCharFilter;
    if (QVX_Widgets::InputText(TrText(Tr::PORT), port, Flags, PortCharFilter) && IsAboveHighestPort(port)) {
        port = WebsocketApiState::DefaultPort;
        // While it is being edited, the field shows a copy of its own.
        if (ImGuiInputTextState* field = ImGui::GetInputTextState(ImGui::GetItemID())) {
            field->ReloadUserBufAndMoveToEnd();
        }
    }
}

} // namespace

void WebsocketApi::ShowWindow(bool* open)
{
    if (!*open) {
        return;
    }
    WebsocketApiState& state = stateHandle.Get();
    ImGui::Begin(TrLabel(Tr::WEBSOCKET_API, "WebsocketApi").c_str(), open, ImGuiWindowFlags_AlwaysAutoResize);

    // Read afresh from the server in each call, so after a failed start the box is unticked again
    // in the next one, though `serverActive` stays true.
    bool active = server.IsRunning();
    if (ImGui::Checkbox(TrText(Tr::SERVER_ACTIVE), &active)) {
        state.serverActive = active;
        if (active) {
            StartServer();
        } else {
            server.Stop();
        }
    }
    if (active) {
        ImGui::TextColored(AddressColor, "ws://0.0.0.0:%d%s", server.Port(), WsServerContext::Path);
        ImGui::Text("%s: %d", TrText(Tr::CLIENT_COUNT), server.ClientCount());
    }
    ShowPortField(state.port);
    ImGui::End();
}
