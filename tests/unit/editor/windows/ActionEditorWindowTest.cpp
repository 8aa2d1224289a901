/*
 * Clicks the action editor window's buttons and slider in a headless UI and collects the positions
 * that Show returns.
 */
#include "editor/windows/ActionEditorWindow.h"

#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

namespace {

TEST(ActionEditorWindowTest, GivesThePositionOfAButtonOrOfTheSlider)
{
    ActionEditorWindow window;
    bool open = true;
    bool offerSlider = true;
    std::vector<int> positions;
    HeadlessUi ui([&] {
        if (const auto position = window.Show(&open, offerSlider)) {
            positions.push_back(*position);
        }
    });

    for (const char* label : {"100", "70", "0"}) {
        ui.Click(label);
    }
    // A click in the middle of the slider sets 50, and the button then gives that position.
    ui.Click(ui.Find("##Position").value().Centre());
    ui.Click("Add action");
    EXPECT_THAT(positions, testing::ElementsAre(100, 70, 0, 50));

    offerSlider = false;
    ui.Frames();
    EXPECT_FALSE(ui.Find("Add action"));
}

} // namespace
