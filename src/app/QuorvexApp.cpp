#include "app/QuorvexApp.h"

#include "core/BuildSettings.h"
#include "core/log/Logger.h"
#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/util/Format.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"
#include "core/util/RandomColor.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* AppStateFile = "state.qvx";

/// A missing, empty or damaged file leaves every state at its defaults.
void LoadAppState()
{
    const auto bytes = Util::ReadBytes(Util::UserDataPath(AppStateFile));
    if (!bytes || bytes->empty()) {
        return;
    }
    if (const auto states = Util::CborToJson(*bytes)) {
        QVX_StateManager::ReadAppStates(*states);
    }
}

} // namespace

QuorvexApp::QuorvexApp()
    : stateHandle(QVX_AppStateHandle<QuorvexState>::Register()),
      preferenceHandle(QVX_AppStateHandle<PreferenceState>::Register()), backups(Util::UserDataPath("backup"))
{}

QuorvexApp::~QuorvexApp() = default;

bool QuorvexApp::Init(int argc, char** argv)
{
    Util::SeedRandom();
    LoadAppState();

    if (!MainWindow::StartSdl()) {
        return false;
    }
    if (!LoadMpvLibrary()) {
        QVX_LOG_ERROR("Failed to load mpv library.");
        return false;
    }
    if (!window.Create(WindowTitle(), Preferences().vsync)) {
        return false;
    }
    if (!InitImGui()) {
        QVX_LOG_ERROR("Failed to setup ImGui");
        return false;
    }
    if (!InitPlayback()) {
        return false;
    }

    QVX_PreferencesWindow::ApplyTheme(Preferences().currentTheme);

    RegisterActions();
    InitTimeline();
    SubscribeListeners();
    specialFunctions =
        std::make_unique<SpecialFunctions>(FunctionContext{currentProject, undoSystem, [this] { Undo(); }});
    gamepad = std::make_unique<QVX_GamepadInput>();
    extensions =
        std::make_unique<QVX_LuaExtensions>(ExtensionHost{currentProject, undoSystem, clipboard, player, keybindings});
    extensions->LoadEnabled();
    webApi = std::make_unique<WebsocketApi>(player, currentProject);

    ffmpegDownload.OpenIfFfmpegIsMissing();
    OpenFirstFile(argc, argv);
    for (const RecentFile& file : State().recentFiles) {
        QVX_FontAtlasBuilder::AddText(file.name);
    }
    window.Show();
    return true;
}

bool QuorvexApp::InitImGui()
{
    QVX_FontAtlasBuilder::SetFontOverride(Preferences().fontOverride);
    QVX_Localization::EnsureFolder();
    QVX_FontAtlasBuilder::AddText(Preferences().fontOverride);
    QVX_PreferencesWindow::ApplyLanguage(Preferences().languageCsv);
    return ui.Init(window);
}

void QuorvexApp::Shutdown()
{
    // First, since their finalizers may use the player and the project.
    extensions.reset();
    SaveAppState();
    Util::CloseDialogs();
    webApi.reset();
}

void QuorvexApp::SaveAppState() const
{
    Util::WriteBytes(Util::UserDataPath(AppStateFile), Util::JsonToCbor(QVX_StateManager::WriteAppStates()));
}

std::string QuorvexApp::WindowTitle() const
{
    const std::string product = Util::Format("Quorvex %s@%s", BuildSettings::version, BuildSettings::identifier);
    return project->IsValid() ? Util::Format("%s - \"%s\"", product.c_str(), project->Path().c_str()) : product;
}

void QuorvexApp::RefreshTitle()
{
    window.SetTitle(WindowTitle());
}

void QuorvexApp::SetFullscreen(bool on)
{
    frameFlags.fullscreen = on;
    window.SetFullscreen(on);
}
