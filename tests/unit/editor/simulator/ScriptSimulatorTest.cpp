/*
 * Exercises the on-screen bar that shows a script's position: reading the mouse against it,
 * dragging it, swapping it for a plain slider, and saving its look. The tests share the bar's
 * settings through the project state, which they write and read directly while the simulator is
 * drawn each frame. The last two tests need no window and check a stored limit and the choice of
 * neighbouring actions.
 */
#include "editor/simulator/ScriptSimulator.h"

#include "core/state/ReflectJson.h"
#include "editor/EditorFixture.h"
#include "support/FakeDialogs.h"

#include <imgui_internal.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScriptSimulatorTest : public EditorFixture
{
protected:
    ScriptSimulatorTest()
    {
        ui.draw = [this] {
            // The window is kept at the right, clear of the places where the tests drag the bar.
            ImGui::SetNextWindowPos({1400.f, 0.f});
            ImGui::SetNextWindowSize({400.f, 800.f});
            // The raw pointer is read anew in each frame, so a test that resets the script makes
            // the simulator draw without one.
            simulator.ShowSimulator(&open, script.get(), 0.25f, false);
        };
    }

    static SimulatorState& State() { return QVX_ProjectStateHandle<SimulatorState>::Register().Get(); }
    static std::array<float, 4> Ends() { return {State().P1.x, State().P1.y, State().P2.x, State().P2.y}; }

    bool open = true;
};

TEST_F(ScriptSimulatorTest, TheMouseCountsAlongTheLongerSideFromBelowOrFromTheLeft)
{
    struct Case
    {
        ImVec2 p1, p2;
        int x, y;
        float value;
    };
    // The value runs from -1 to 1 and is held there outside the bar. In the third case the bar is
    // higher than wide and spans y 700 to 300, so y = 400 is three quarters of the way up: 0.75 *
    // 2 - 1 = 0.5. Which end is P1 makes no difference. A bar without length gives 0 instead of
    // dividing by zero.
    for (const Case& each : {Case{{600, 300}, {600, 700}, 0, 700, -1.f},
                             {{600, 300}, {600, 700}, 0, 0, 1.f},
                             {{600, 700}, {500, 300}, 0, 400, 0.5f},
                             {{100, 300}, {500, 400}, 200, 0, -0.5f},
                             {{100, 100}, {100, 100}, 100, 100, 0.f}}) {
        State().P1 = each.p1;
        State().P2 = each.p2;
        MoveSdlMouse(each.x, each.y);
        EXPECT_EQ(simulator.MouseValue(), each.value) << each.x << ", " << each.y;
    }
}

TEST_F(ScriptSimulatorTest, TheEndsAndTheWholeBarAreDraggedUnlessLocked)
{
    // The grab is 10 pixels off the end in both directions, and that distance is kept: the end
    // moves by (100, -100), not to the mouse.
    ui.Drag({610, 310}, {710, 210});
    EXPECT_THAT(Ends(), ElementsAre(700, 200, 600, 700));
    ui.Drag({600, 700}, {700, 800});
    EXPECT_THAT(Ends(), ElementsAre(700, 200, 700, 800));
    // (700, 500) is the middle of the bar, where both ends are taken along, here by (-400, -50).
    ui.Drag({700, 500}, {300, 450});
    EXPECT_THAT(Ends(), ElementsAre(300, 150, 300, 750));

    // This point lies on the bar but away from its ends and its middle, so nothing moves even
    // before the lock. The next drag starts at the middle, where only the lock prevents it.
    ui.Drag({300, 300}, {900, 900});
    ui.Click("###LOCK");
    ui.Drag({300, 450}, {900, 900});
    EXPECT_THAT(Ends(), ElementsAre(300, 150, 300, 750));

    ui.Click("Center");
    ui.Click("Invert");
    // Centring also resets the length, from 600 to 360 pixels around (900, 540). Inverting then
    // swaps the ends, which leaves P1 below.
    EXPECT_THAT(Ends(), ElementsAre(900, 720, 900, 360));
}

TEST_F(ScriptSimulatorTest, BehindAModalTheBarIsNeitherDrawnNorDragged)
{
    // The capture copies the fixture's draw function before the assignment replaces it, so the new
    // one can call the old without calling itself.
    ui.draw = [this, drawSimulator = ui.draw] {
        drawSimulator();
        ImGui::OpenPopup("Modal");
        if (ImGui::BeginPopupModal("Modal")) {
            ImGui::EndPopup();
        }
    };
    ui.Drag({600, 500}, {100, 100});
    EXPECT_THAT(Ends(), ElementsAre(600, 300, 600, 700));
    // The bar goes to the foreground list, which would cover the modal, so an empty list shows
    // that it was left out.
    EXPECT_TRUE(ImGui::GetForegroundDrawList(ImGui::GetMainViewport())->VtxBuffer.empty());
}

TEST_F(ScriptSimulatorTest, TheVanillaSliderShowsARecordedPositionOnceAndClosesBackToTheBar)
{
    script->SetActions(OnePerSecond({0, 100}));
    ui.Click("Configuration");
    ui.Frames();
    EXPECT_THAT(ui.LabelsWithSharedIds(), testing::IsEmpty());

    ui.Click("Vanilla");
    simulator.SetRecordedPosition(70.f);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("70.000"));
    // The recorded 70 lasts for a single drawing. After it the slider is back at the script's own
    // position, a quarter of the way from 0 to 100 at 0.25 s.
    EXPECT_THAT(ui.DrawnText(), HasSubstr("25.000"));

    // The simulator gets a null script from here on. Closing the slider must bring back the bar
    // and leave the simulator's own flag set.
    script.reset();
    ui.Click("#CLOSE");
    EXPECT_TRUE(open);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Center"));
}

TEST_F(ScriptSimulatorTest, ALookThatWasSavedIsLoadedIntoAnotherProject)
{
    FakeDialogs dialogs;
    // The second answer declines, so the width of 60 must not overwrite the 50 that was saved.
    for (const auto& [width, answer] : {std::pair{50.f, Util::YesNoCancel::Yes}, {60.f, Util::YesNoCancel::No}}) {
        State().Width = width;
        dialogs.Answer(answer);
        ui.Click("Save config");
        dialogs.Settle();
    }
    // Resetting discards the width of 60, so the 50 checked below can only come from the saved
    // look.
    QVX_StateManager::ResetProjectStates();
    ui.Click("Load config");
    EXPECT_EQ(State().Width, 50.f);
}

TEST(SimulatorState, AStoredCountOfLinesIsBroughtIntoItsRange)
{
    for (const auto& [stored, count] : {std::pair{2'000'000'000, 10}, {-1, 0}}) {
        SimulatorDefaultConfigState look;
        QVX_Reflect::ReadJson(look, {{"defaultState", {{"ExtraLinesCount", stored}}}}, true);
        EXPECT_EQ(look.defaultState.ExtraLinesCount, count);
    }
}

TEST(SimulatorBar, AnActionOnTheShownFrameIsThePreviousOne)
{
    const Funscript script(OnePerSecond({10, 20, 30}));
    const auto around = [&](float time) {
        const auto [previous, next] = SimulatorBar::NeighboursAt(script, time);
        return std::pair<int, int>(previous ? previous->pos : -1, next ? next->pos : -1);
    };
    // The actions are at 0, 1 and 2 s, and -1 stands for no neighbour. At 0.985 the action at 1 s
    // is still ahead; at 0.995, only 5 ms short of it, it already counts as reached.
    EXPECT_EQ(around(0.985f), std::pair(10, 20));
    EXPECT_EQ(around(0.995f), std::pair(20, 30));
    EXPECT_EQ(around(1.995f), std::pair(30, -1));
    EXPECT_EQ(around(-1.f), std::pair(-1, 10));
}

} // namespace
