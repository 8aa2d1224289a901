/*
 * Runs the Core extension in its own window on the headless UI and checks what its tools do to the
 * first script of a project. A test typically sets actions and a selection, clicks, types or drags
 * as a user would, then compares the script with its earlier state. Repeated presses and whole
 * drags have to come down to a single undo step.
 */
#include "lua/ExtensionFixture.h"

#include <cmath>
#include <set>

using namespace testing;

namespace {

class CoreExtensionTest : public ExtensionFixture
{
protected:
    // A Lua error raised during a test fails it here, even where the actions came out as expected.
    void TearDown() override { EXPECT_EQ(core.ErrorText(), ""); }

    void SelectAllOf(const FunscriptArray& actions)
    {
        Script(0).SetActions(actions);
        Script(0).SelectAll();
    }

    /// Lets a number field take typed text, as Ctrl and a click do.
    void TypeInto(const char* label, const char* text)
    {
        ui.SetKey(ImGuiMod_Ctrl, true);
        ui.Click(label);
        // Ctrl goes up before the text, since Dear ImGui's text fields take no characters while
        // Ctrl alone is held.
        ui.SetKey(ImGuiMod_Ctrl, false);
        ui.Type(text);
        ui.PressKey(ImGuiKey_Enter);
    }

    void DragRight(const char* label, float pixels)
    {
        ui.Frames(2);
        const ImVec2 start = ui.Find(label).value().min + ImVec2(20.f, 5.f);
        ui.MoveMouse(start);
        ui.SetMouseButton(ImGuiMouseButton_Left, true);
        for (float moved = 0.f; moved <= pixels; moved += 10.f) {
            ui.MoveMouse(start + ImVec2(moved, 0.f));
        }
        ui.SetMouseButton(ImGuiMouseButton_Left, false);
    }

    void ExpectOneStepBackTo(const FunscriptArray& actions)
    {
        // An unchanged script would pass the last comparison without any undo, so that is ruled
        // out first.
        EXPECT_NE(Script(0).Actions(), actions);
        ASSERT_EQ(undoSystem.UndoStack().size(), 1u);
        undoSystem.Undo();
        EXPECT_EQ(Script(0).Actions(), actions);
    }

    QVX_LuaExtension& core = Enable(Named("Core"));
};

TEST_F(CoreExtensionTest, JitterMovesTheSelectionWithinItsLimitsAndEachPressReplacesTheLast)
{
    const FunscriptArray original = OnePerSecond(std::vector(60, 50));
    Script(0).SetActions(original);
    Script(0).SelectTime(10.f, 60.f);
    ui.Click("Apply jitter");
    ui.Click("Apply jitter");

    ASSERT_EQ(Script(0).Actions().size(), original.size());
    for (size_t index = 0; index < original.size(); ++index) {
        const bool selected = index >= 10;
        // Index 10 is the action at 10 s, so 50 of the 60 are selected. Shifts that added up over
        // both presses could pass 15 in position or 10 ms in time; the extra 0.1 ms allows for
        // float rounding.
        EXPECT_NEAR(Script(0).Actions()[index].at, original[index].at, selected ? 0.0101 : 0.0);
        EXPECT_NEAR(Script(0).Actions()[index].pos, 50, selected ? 15 : 0);
    }
    EXPECT_EQ(Script(0).Selection().size(), 50u);
    ExpectOneStepBackTo(original);
}

TEST_F(CoreExtensionTest, JitterTakesFractionsAndShiftsThatWouldCollide)
{
    FunscriptArray dense;
    for (int index = 0; index < 200; ++index) {
        dense.Insert({static_cast<float>(index) / 100.f, 50});
    }
    SelectAllOf(dense);
    TypeInto("Position", "7.5");
    TypeInto("Time ms", "12.25");
    DragRight("Time ms", 150.f);

    // The actions stand 10 ms apart and may shift by more than that, so neighbours could meet. Two
    // in one millisecond would leave the set smaller than 200.
    std::set<long> milliseconds;
    for (const FunscriptAction& action : Script(0).Actions()) {
        milliseconds.insert(std::lround(action.at * 1000.0));
    }
    EXPECT_EQ(milliseconds.size(), dense.size());
    ExpectOneStepBackTo(dense);
}

TEST_F(CoreExtensionTest, NoiseReplacesTheScriptByStrokesUpToTheEndOfTheMedia)
{
    const FunscriptArray original = OnePerSecond({10, 20, 30});
    SelectAllOf(original);
    ui.Click("Add random noise");

    const FunscriptArray& noise = Script(0).Actions();
    ASSERT_GE(noise.size(), 2u);
    EXPECT_EQ(noise.front(), FunscriptAction(0.f, 0));
    EXPECT_THAT(noise.back().at, AllOf(Ge(0.399f), Lt(player.Duration())));
    for (size_t index = 1; index < noise.size(); ++index) {
        EXPECT_GE((noise[index].pos - noise[index - 1].pos) * (index % 2 == 1 ? 1 : -1), 30);
    }
    EXPECT_FALSE(Script(0).HasSelection());
    ExpectOneStepBackTo(original);
}

TEST_F(CoreExtensionTest, NoiseAdvancesByAMillisecondAtLeast)
{
    TypeInto("Min duration", "-5.5");
    TypeInto("Max duration", "0");
    // No duration from -5.5 to 0 moves time forward, so without a least step the noise could not
    // reach the end of the media. At 1 ms each, 1000 actions span 0 to 0.999 s.
    ui.Click("Add random noise");
    EXPECT_EQ(Script(0).Actions().size(), 1000u);
}

TEST_F(CoreExtensionTest, SmoothingFillsTheSelectedPairsAndTheSliderReplacesItsResult)
{
    const FunscriptArray original = OnePerSecond({100, 0, 100, 0});
    Script(0).SetActions(original);
    Script(0).SelectTime(1.f, 2.f);
    Trigger("Core::spline_smooth");
    // Nine points, 100 ms apart, fill the selected pair and follow 3t^2 - 2t^3: t = 0.3 gives
    // 0.216, hence 22. The pairs outside the selection get none.
    EXPECT_THAT(PositionsOf(Script(0).Actions()), ElementsAre(100, 0, 3, 10, 22, 35, 50, 65, 78, 90, 97, 100, 0));

    TypeInto("Point per ms", "0");
    DragRight("Point per ms", 400.f);
    EXPECT_EQ(Script(0).Actions(), FunscriptArray({{0.f, 100}, {1.f, 0}, {1.5f, 50}, {2.f, 100}, {3.f, 0}}));
    ExpectOneStepBackTo(original);
}

TEST_F(CoreExtensionTest, SelectsAllAndNone)
{
    Script(0).SetActions(OnePerSecond({10, 20}));
    ui.Click("Select all");
    EXPECT_EQ(Script(0).Selection().size(), 2u);
    ui.Click("Select none");
    EXPECT_FALSE(Script(0).HasSelection());
}

TEST_F(CoreExtensionTest, DoesNothingInAProjectWithoutScripts)
{
    project->RemoveFunscript(0);
    for (const char* label : {"Apply jitter", "Add random noise", "Select all", "Select none", "Point per ms"}) {
        ui.Click(label);
    }
    EXPECT_EQ(Printed(), "[Core]: initialized \n");
    EXPECT_TRUE(undoSystem.UndoStack().empty());
}

} // namespace
