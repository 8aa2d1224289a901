/*
 * Brings the application up and down, and keeps its stored state, window title and fullscreen
 * flag. Start-up runs in a fixed order: stored state, window, ImGui, playback, the remaining
 * components, and then the first file. Each of the window, ImGui and playback steps can fail and
 * ends the start-up there. Shutdown writes the state before it takes anything apart.
 */
#include "app/QuorvexApp.h"

#include "core/BuildSettings.h"
#include "core/log/Logger.h"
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

QuorvexApp::QuorvexApp() : backups(Util::UserDataPath("backup")) {}

QuorvexApp::~QuorvexApp() = default;

bool QuorvexApp::Init(int argc, char** argv)
{
    Util::SeedRandom();
    // Must come before the window is created, which already reads the vsync preference; ImGui and
    // the player read stored settings as well.
    LoadAppState();
    if (!InitWindow() || !InitImGui() || !InitPlayback()) {
        return false;
    }
    InitComponents();
    ffmpegDownload.OpenIfFfmpegIsMissing();
    OpenFirstFile(argc, argv);
    // Shown last, so the window appears only after the components exist and the first file has
    // been requested.
    window.Show();
    return true;
}

bool QuorvexApp::InitWindow()
{
    if (!MainWindow::StartSdl()) {
        return false;
    }
    // The player's own start-up comes later and relies on mpv, so a missing library ends the start
    // here.
    if (!LoadMpvLibrary()) {
        QVX_LOG_ERROR("Failed to load mpv library.");
        return false;
    }
    return window.Create(WindowTitle(), Preferences().vsync);
}

bool QuorvexApp::InitImGui()
{
    if (!ui.Init(window)) {
        QVX_LOG_ERROR("Failed to setup ImGui");
        return false;
    }
    preferences.ApplyAppearance();
    // The names may hold characters that the font atlas lacks so far.
    for (const RecentFile& file : State().recentFiles) {
        QVX_FontAtlasBuilder::AddText(file.name);
    }
    return true;
}

bool QuorvexApp::InitPlayback()
{
    if (!player.Init(Preferences().forceHwDecoding)) {
        QVX_LOG_ERROR("Failed to initialize videoplayer.");
        return false;
    }
    player.SetPaused(true);
    playerWindow = std::make_unique<VideoPlayerWindow>(player);
    playerControls = std::make_unique<PlayerControls>(player, currentProject, Preferences().forceHwDecoding);
    return true;
}

void QuorvexApp::InitComponents()
{
    RegisterActions();
    scriptTimeline.Init();
    SubscribeListeners();
    // `currentProject` is a lookup, not a reference to one project, so it stays valid when
    // `CloseProject` swaps the object.
    specialFunctions = std::make_unique<SpecialFunctions>(FunctionContext{currentProject, undoSystem});
    gamepad = std::make_unique<QVX_GamepadInput>();
    extensions =
        std::make_unique<QVX_LuaExtensions>(ExtensionHost{currentProject, undoSystem, clipboard, player, keybindings});
    // Enabled extensions are loaded once the player, the keybindings and the undo system they are
    // handed are ready.
    extensions->LoadEnabled();
    webApi = std::make_unique<WebsocketApi>(player, currentProject);
}

void QuorvexApp::Shutdown()
{
    SaveAppState();
    // Their finalizers may use the player and the project, or open a dialog.
    extensions.reset();
    // Comes after the extensions are gone, so that a dialog opened by a finalizer is closed too.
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
    // The flag and the window change together, so change the mode through here.
    frameFlags.fullscreen = on;
    window.SetFullscreen(on);
}
