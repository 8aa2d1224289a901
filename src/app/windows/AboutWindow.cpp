#include "app/windows/AboutWindow.h"

#include "core/BuildSettings.h"
#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/ui/Icons.h"

#include <imgui.h>

#include <algorithm>

void ShowAboutWindow(bool* open)
{
    constexpr ImGuiWindowFlags Flags =
        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoDocking;
    if (!*open) {
        return;
    }
    if (ImGui::Begin(TrText(Tr::ABOUT), open, Flags)) {
        ImGui::Text("Quorvex %s", BuildSettings::version);
        ImGui::Text("%s: %s", TrText(Tr::GIT_COMMIT), BuildSettings::identifier);

        // The window takes its width from its content, so a button that only filled it could lose part of its label.
        const std::string label = Util::Format("%s %s", TrText(Tr::LATEST_RELEASE), Icon::GitHub);
        const float labelWidth = ImGui::CalcTextSize(label.c_str()).x + 2.f * ImGui::GetStyle().FramePadding.x;
        if (ImGui::Button(label.c_str(), {std::max(labelWidth, ImGui::GetContentRegionAvail().x), 0.f})) {
            Util::OpenInBrowser(BuildSettings::releasePageUrl);
        }
    }
    ImGui::End();
}
