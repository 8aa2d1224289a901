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
      preferenceHandle(QVX_AppStateHandle<PreferenceState>::Register())
{}

QuorvexApp::~QuorvexApp() = default;

bool QuorvexApp::Init(int, char**)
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

    gamepad = std::make_unique<QVX_GamepadInput>();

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
    if (!Preferences().languageCsv.empty() && QVX_Localization::LoadCsv(Preferences().languageCsv)) {
        QVX_FontAtlasBuilder::AddTranslationGlyphs();
    }
    return ui.Init(window);
}

void QuorvexApp::Shutdown()
{
    SaveAppState();
    Util::CloseDialogs();
}

void QuorvexApp::SaveAppState() const
{
    Util::WriteBytes(Util::UserDataPath(AppStateFile), Util::JsonToCbor(QVX_StateManager::WriteAppStates()));
}

std::string QuorvexApp::WindowTitle() const
{
    return Util::Format("Quorvex %s@%s", BuildSettings::version, BuildSettings::identifier);
}
