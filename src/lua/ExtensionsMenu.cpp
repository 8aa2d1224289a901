/*
 * Draws the extension menu afresh in each frame and acts at once on the item that was clicked.
 * Enabling and disabling go through the extension's own `Load` and `Shutdown`, while the window,
 * log and developer flags are handed to ImGui by address and so change directly.
 */
#include "lua/ExtensionsMenu.h"

#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/ui/Widgets.h"
#include "lua/LuaExtensions.h"

#include <imgui.h>

namespace {

void ToggleEnabled(QVX_LuaExtension& extension)
{
    if (extension.Active) {
        extension.Shutdown();
    } else {
        // `Load` leaves `Active` alone, so its result is stored here. A missing main.lua gives
        // false without an error text, and hence no message box.
        extension.Active = extension.Load();
    }
    if (!extension.ErrorText().empty()) {
        Util::MessageBoxAlert(TrText(Tr::UNKNOWN_ERROR), extension.ErrorText());
    }
}

void ShowItemsOf(QVX_LuaExtension& extension)
{
    if (ImGui::MenuItem(TrText(Tr::ENABLED), nullptr, extension.Active)) {
        ToggleEnabled(extension);
    }
    ImGui::MenuItem(TrFormat(Tr::SHOW_WINDOW, extension.Name.c_str()).c_str(), nullptr, &extension.WindowOpen,
                    extension.Active);
    if (ImGui::MenuItem(TrFormat(Tr::OPEN_DIRECTORY, extension.Name.c_str()).c_str())) {
        Util::ShowInExplorer(extension.Directory);
    }
}

} // namespace

void ShowExtensionsMenuItems(QVX_LuaExtensions& extensions)
{
    // Done before the loop below, as a scan may erase elements of the list that the loop walks.
    if (ImGui::IsWindowAppearing()) {
        extensions.ScanExtensionDir();
    }
    ImGui::MenuItem(TrText(Tr::DEV_MODE), nullptr, &extensions.DevMode);
    QVX_Widgets::Tooltip(TrText(Tr::DEV_MODE_TOOLTIP));
    ImGui::MenuItem(TrText(Tr::SHOW_LOGS), nullptr, &extensions.ShowLogs);
    if (ImGui::MenuItem(TrText(Tr::EXTENSION_DIR))) {
        Util::ShowInExplorer(QVX_LuaExtensions::Folder());
    }
    ImGui::Separator();
    for (const auto& extension : extensions.Extensions()) {
        if (ImGui::BeginMenu(extension->NameId.c_str())) {
            ShowItemsOf(*extension);
            ImGui::EndMenu();
        }
    }
}
