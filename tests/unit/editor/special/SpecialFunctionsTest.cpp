/*
 * Tests the window whose sliders extend the range of the selected actions or simplify them. A
 * slider can be changed many times, and each change must start again from the actions as they
 * were, replacing its own undo step and no other. The tests therefore type values in a row, with a
 * new selection, a foreign edit or an undo in between, and read the positions and the undo stack.
 * One fixture stands alone, while the other adds the scripting modes, which watch the same undo
 * system.
 */
#include "editor/special/SpecialFunctions.h"

#include "editor/EditorFixture.h"
#include "editor/windows/SpecialFunctionsWindow.h"
#include "support/Actions.h"
#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SpecialFunctionsTest : public testing::Test
{
protected:
    void Select(const std::vector<int>& positions)
    {
        script->SetActions(OnePerSecond(positions));
        script->SelectAll();
    }

    /// Types a value into the tool's slider.
    void Enter(const char* slider, const char* value)
    {
        // Two clicks in quick succession would count as a double click.
        ui.Frames(30);
        // A click with Ctrl held turns an ImGui slider into a text field.
        ui.SetKey(ImGuiMod_Ctrl, true);
        ui.Click(slider);
        ui.SetKey(ImGuiMod_Ctrl, false);
        ui.Type(value);
        ui.PressKey(ImGuiKey_Enter);
    }

    std::vector<int> Positions() const { return PositionsOf(script->Actions()); }

    // The order of the members matters: the script comes from the project, the functions refer to
    // the project and the undo system, and the window, built last and destroyed first, draws with
    // all of them.
    Project project;
    std::shared_ptr<Funscript> script = project.ActiveScript();
    UndoSystem undoSystem;
    SpecialFunctions functions{{[this]() -> Project& { return project; }, undoSystem}};
    bool open = true;
    HeadlessUi ui{[this] {
        project.Update();
        ShowSpecialFunctionsWindow(&open, functions);
    }};
};

TEST_F(SpecialFunctionsTest, ShowsOnlyAHintWithTooLittleToWorkOn)
{
    // Four actions are one too few, so the slider is not drawn at all.
    Select({40, 60, 40, 60});
    EXPECT_THAT(ui.DrawnText(), HasSubstr("5 actions to extend"));
    EXPECT_FALSE(ui.Find("Range"));

    project.RemoveFunscript(0);
    functions.SetFunction(SpecialFunctionType::RamerDouglasPeucker);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("5 actions to simplify"));
}

TEST_F(SpecialFunctionsTest, FurtherChangesReplaceTheStepUntilSomethingNewIsSelected)
{
    Select({40, 60, 40, 60, 40});
    Enter("Range", "5");
    Enter("Range", "20");
    // The 20 applies to the original 60 and 40, giving 80 and 20. On top of the earlier 5 it would
    // have given 85 and 15. The first and the last action keep their place.
    EXPECT_THAT(Positions(), ElementsAre(40, 80, 20, 80, 40));
    EXPECT_EQ(undoSystem.UndoStack().size(), 1u);

    // Selecting again, even the same actions, ends the running step. The slider returns to 0, and
    // the next 5 builds on 80 and 20.
    script->SelectAll();
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("{ 0 }"));
    Enter("Range", "5");
    EXPECT_THAT(Positions(), ElementsAre(40, 85, 15, 85, 40));
    EXPECT_EQ(undoSystem.UndoStack().size(), 2u);
}

TEST_F(SpecialFunctionsTest, NeverTakesBackAnEditOfAnotherScript)
{
    Select({40, 60, 40, 60, 40});
    Enter("Range", "5");
    const auto other = std::make_shared<Funscript>();
    // The snapshot puts a step of the other script on top of the stack. If the slider simply undid
    // the latest step, it would remove that script's action.
    undoSystem.Snapshot(UndoType::ADD_ACTION, other);
    other->AddAction({1, 1});

    Enter("Range", "20");
    EXPECT_EQ(other->Actions().size(), 1u);
}

TEST_F(SpecialFunctionsTest, NeverTakesBackAnEarlierStepThatAnUndoUncovered)
{
    Select({40, 60, 40, 60, 40});
    Enter("Range", "20");
    script->SelectAll();
    Enter("Range", "5");
    // The undo takes back the 5 and leaves the step of the 20 on top. The next change must build
    // on its result, 80 and 20, which gives 81 and 19; undoing it first would give 61 and 39.
    undoSystem.Undo();

    Enter("Range", "1");
    EXPECT_THAT(Positions(), ElementsAre(40, 81, 19, 81, 40));
}

TEST_F(SpecialFunctionsTest, ASmallerEpsilonBringsActionsBack)
{
    Select({0, 2, 0, 50, 0, 0, 0});
    // The last two actions, at 5 and 6 s, lie outside the selection and stay whatever the epsilon.
    script->SelectTime(0, 4);
    ui.Click("##Functions");
    ui.Click("Simplify");

    Enter("Epsilon", "0.5");
    // The action at 2 s is about 2 away from the line up to the 50, yet an epsilon of 0.5 drops
    // it. The slider's value is thus not itself the distance that Simplify takes as its tolerance.
    EXPECT_THAT(Positions(), ElementsAre(0, 50, 0, 0, 0));
    Enter("Epsilon", "0.01");
    EXPECT_THAT(Positions(), ElementsAre(0, 2, 0, 50, 0, 0, 0));
    EXPECT_EQ(undoSystem.UndoStack().size(), 1u);
}

/// The tools beside the scripting modes, as in the application.
class SpecialFunctionsBesideModes : public EditorFixture
{
protected:
    SpecialFunctionsBesideModes()
    {
        ui.draw = [this] {
            project.Update();
            ShowSpecialFunctionsWindow(&open, functions);
        };
    }

    SpecialFunctions functions{{[this]() -> Project& { return project; }, undoSystem}};
    bool open = true;
};

TEST_F(SpecialFunctionsBesideModes, DraggingTheRangeLeavesTheAlternationAlone)
{
    scripting.SetMode(ScriptingModeEnum::Alternating);
    script->SetActions(OnePerSecond({40, 60, 40, 60, 40}));
    script->SelectAll();
    // This point is the first of the alternation and stays 30. The slider then replaces its own
    // step, and if that counted as an undo of a point, the next 30 would not be mirrored to 70.
    scripting.AddEditAction({5.f, 30});
    Enter("Range", "5");
    Enter("Range", "20");
    scripting.AddEditAction({6.f, 30});
    EXPECT_THAT(PositionsOf(script->Actions()), ElementsAre(40, 80, 20, 80, 40, 30, 70));
}

TEST_F(SpecialFunctionsTest, AnUnknownStoredChoiceMeansTheRangeExtender)
{
    // 7 stands for a value read from settings that names no tool.
    functions.SetFunction(SpecialFunctionType{7});
    EXPECT_EQ(functions.Selected(), SpecialFunctionType::RangeExtender);
}

} // namespace
