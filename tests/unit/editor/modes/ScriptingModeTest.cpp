/*
 * Checks what each scripting mode makes of a point handed to it: mirrored, preceded by an injected
 * one, shifted in time or recorded. A test sets the mode through the drawn window or directly on
 * the shared scripting object, passes points to AddEditAction, and then reads the script, the
 * window's text or the undo stack. Alternation carries over from one point to the next, so the
 * order of the calls within a test matters.
 */
#include "editor/modes/ScriptingMode.h"

#include "editor/EditorFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScriptingModeTest : public EditorFixture
{
protected:
    ScriptingModeTest()
    {
        ui.draw = [this] { ShowModeWindow(); };
    }

    /// Adds a point a second after the last for each position, and gives what became of them.
    std::vector<int> Add(const std::vector<int>& positions)
    {
        std::vector<int> added;
        for (const int position : positions) {
            // The count of actions serves as the time in seconds. It stays one second past the
            // last point only while the script's points sit at 0, 1, 2 and so on; after an undo
            // the freed time is used again.
            scripting.AddEditAction({static_cast<float>(script->Actions().size()), position});
            added.push_back(script->Actions().back().pos);
        }
        return added;
    }
};

TEST_F(ScriptingModeTest, AlternatingMirrorsEveryOtherPointAndFollowsUndo)
{
    Choose("##Mode", "Alternating");
    // The second point is mirrored around the middle, 100 - 30 = 70. With three points in place
    // the next would be mirrored too, but undoing one leaves two, so the 30 that follows stays 30.
    EXPECT_THAT(Add({30, 30, 30}), ElementsAre(30, 70, 30));
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Next point is inverted"));
    scripting.Undo();
    EXPECT_THAT(Add({30}), ElementsAre(30));
}

TEST_F(ScriptingModeTest, AFixedRangeIsPutInOrderAndYieldsToTheContext)
{
    scripting.SetMode(ScriptingModeEnum::Alternating);
    ui.Click("Fixed range");
    for (const auto& [field, value] : {std::pair{0, "80"}, {1, "20"}}) {
        ui.Frames();
        // The click lands 30 pixels left of the centre of the field's "-" button, which is inside
        // the number itself, so that the typed value goes there.
        ui.Click(ui.Find("-", field).value().Centre() - ImVec2(30.f, 0.f));
        ui.Type(value);
        ui.PressKey(ImGuiKey_Enter);
    }
    // The bounds were entered as 80 and then 20, the wrong way round. The points swing between
    // these two, and the 50 that was passed in has no effect.
    EXPECT_THAT(Add({50, 50, 50}), ElementsAre(80, 20, 80));

    ui.Click("Context sensitive");
    // A point is mirrored when it lies on the same side of 50 as the one before. After 80, 70
    // becomes 30; after 30, 40 becomes 60; 51 after 50 and 40 after 51 change sides already and
    // stay.
    EXPECT_THAT(Add({70, 40, 50, 51, 40}), ElementsAre(30, 60, 50, 51, 40));
}

TEST(Injection, ReachesItsPointAtTheTargetSpeed)
{
    // The bias shifts the time from the midpoint by its share of half the gap: 1.5 + 0.5 * 0.5 =
    // 1.75. The position starts from the first point's 40 and moves at the target speed: 40 + 50 *
    // 0.75 = 77.5, cut to 77. The second point's position plays no part.
    const std::pair<Injection, FunscriptAction> cases[] = {
        {{}, {1.5f, 100}},
        {{.targetSpeed = 50.f}, {1.5f, 65}},
        {{.targetSpeed = 50.f, .directionBias = 0.5f}, {1.75f, 77}},
        {{.targetSpeed = 50.f, .directionBias = -0.5f, .direction = Injection::Down}, {1.25f, 27}},
        {{.direction = Injection::Down}, {1.5f, 0}},
    };
    for (const auto& [injection, expected] : cases) {
        EXPECT_EQ(injection.Between({1.f, 40}, {2.f, 0}), expected);
    }
}

TEST_F(ScriptingModeTest, InjectionNeedsAPointBefore)
{
    scripting.SetMode(ScriptingModeEnum::DynamicInjection);
    ui.Click("Bottom");
    Add({90, 80});
    // The point at 0 s has none before it, so nothing is injected. The one at 1 s gets a companion
    // halfway, at the bottom.
    EXPECT_EQ(script->Actions(), (FunscriptArray{{0.f, 90}, {0.5f, 0}, {1.f, 80}}));
}

TEST_F(ScriptingModeTest, TheOffsetAppliesOnlyWhilePlaying)
{
    player.SetPositionExact(0.5);
    Enter("Offset (ms)", "-100");
    EXPECT_EQ(scripting.InsertTime(), 0.5f);
    player.SetPaused(false);
    EXPECT_FLOAT_EQ(scripting.InsertTime(), 0.4f);
}

TEST_F(ScriptingModeTest, TheToggleReturnsToTheModeThatItLeftOrElseToTheDefault)
{
    scripting.SetMode(ScriptingModeEnum::Recording);
    player.SetPaused(false);
    ui.Frames();
    scripting.ToggleRecordingMode();
    ui.Frames(2);
    // No toggle had led into recording here, so there is no mode to go back to and Default is
    // taken.
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Default"));
    EXPECT_EQ(undoSystem.UndoStack().size(), 1u);
    player.SetPaused(true);

    scripting.SetMode(ScriptingModeEnum::Alternating);
    scripting.ToggleRecordingMode();
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Deadzone"));
    scripting.ToggleRecordingMode();
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Alternating"));
}

TEST_F(ScriptingModeTest, EveryModeWithEveryOverlayHasIdsOfItsOwnAndNeedsNoScript)
{
    project.RemoveFunscript(0);
    player.SetPaused(false);
    scripting.ToggleRecordingMode();
    scripting.SetMode(ScriptingModeEnum::Alternating);
    // Both options stay on for the loop below, so that the widgets they add are part of the check
    // for shared ids.
    ui.Click("Fixed range");
    ui.Click("Context sensitive");

    for (const auto overlay : {ScriptingOverlayModes::Frame, ScriptingOverlayModes::Tempo}) {
        scripting.SetOverlay(overlay);
        if (overlay == ScriptingOverlayModes::Frame) {
            ui.Click("FPS override");
        }
        for (const auto mode : {ScriptingModeEnum::Default, ScriptingModeEnum::Alternating,
                                ScriptingModeEnum::DynamicInjection, ScriptingModeEnum::Recording}) {
            scripting.SetMode(mode);
            // Without a script the point has nowhere to go, and it must not leave an undo step
            // either; the last line relies on that.
            scripting.AddEditAction({1.f, 50});
            ui.Frames();
            EXPECT_THAT(ui.LabelsWithSharedIds(), testing::IsEmpty());
        }
    }
    EXPECT_TRUE(undoSystem.UndoStack().empty());
}

} // namespace
