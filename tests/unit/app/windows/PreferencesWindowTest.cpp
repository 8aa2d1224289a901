/*
 * Drives the real preferences window through a headless UI and reads the results from the shared
 * preference state.
 */
#include "app/windows/PreferencesWindow.h"

#include "core/text/Localization.h"
#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

namespace {

class PreferencesWindow : public testing::Test
{
protected:
    PreferencesWindow() { window.open = true; }

    void Enter(const char* field, const char* text)
    {
        ui.Click(field);
        ui.Type(text);
        ui.PressKey(ImGuiKey_Enter);
        // Each edit also checks that no two widgets share an ID.
        EXPECT_THAT(ui.LabelsWithSharedIds(), testing::IsEmpty());
    }

    QVX_PreferencesWindow window;
    PreferenceState& preferences = QVX_AppStateHandle<PreferenceState>::Register().Get();
    // Declared last, so it is destroyed before the window that its callback draws.
    HeadlessUi ui{[this] { window.Show(); }};
};

} // namespace

TEST_F(PreferencesWindow, OnlyAnEditBringsAValueIntoItsRange)
{
    // Out of range on purpose: merely drawing it must not change it.
    preferences.framerateLimit = 1000;
    ui.Frames(3);
    EXPECT_EQ(preferences.framerateLimit, 1000);

    Enter(TrText(Tr::FRAME_LIMIT), "10");
    Enter(TrText(Tr::FONT_SIZE), "100");
    ui.Click("###SCRIPTING");
    Enter(TrText(Tr::FAST_FRAME_STEP), "31");

    EXPECT_EQ(preferences.framerateLimit, 60);
    EXPECT_EQ(preferences.defaultFontSize, 64);
    EXPECT_EQ(preferences.fastStepAmount, 30);
}
