#pragma once

#include "app/state/PreferenceState.h"
#include "core/state/StateManager.h"
#include "editor/overlays/BaseOverlayState.h"

#include <string>
#include <vector>

/// The modal in which the user edits the preferences. A change takes effect at once where it can.
class QVX_PreferencesWindow
{
public:
    bool open = false;

    /// Puts the stored font, language and theme into effect. Needs the UI's context.
    void ApplyAppearance() const;

    /// Loads a translation with its glyphs. False, with the texts unchanged, when it can't be loaded.
    static bool ApplyLanguage(const std::string& fileName);

    /// Called once a frame.
    void Show();

private:
    /// An unknown theme leaves the colours as they are.
    static void ApplyTheme(Theme theme);

    void DrawApplicationTab();
    void DrawTheme() const;
    void DrawFrameRate() const;
    void DrawFont() const;
    void DrawLanguage();
    void DrawPlayerTab() const;
    void DrawScriptingTab() const;
    void DrawSpeedHighlight() const;

    void ScanLanguages();

    QVX_AppStateHandle<PreferenceState> stateHandle = QVX_AppStateHandle<PreferenceState>::Register();
    QVX_AppStateHandle<BaseOverlayState> overlayStateHandle = QVX_AppStateHandle<BaseOverlayState>::Register();
    std::vector<std::string> languages;
};
