/*
 * Plays mouse and keyboard gestures on the drawn timeline and checks what they ask for. The
 * timeline does not edit scripts itself: it sends events, which the fixture passes to the edit
 * functions, while recorders collect the requests to seek, click or activate. Most tests aim by
 * time and position, which the fixture converts to pixels, so its window layout and its conversion
 * have to agree. Gestures that last several frames leave keys or buttons held, and the test has to
 * release them.
 */
#include "editor/timeline/ScriptTimeline.h"

#include "editor/EditorFixture.h"
#include "editor/timeline/TimelineEdits.h"
#include "support/EventRecorder.h"
#include "support/WaitUntil.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FloatNear;
using testing::IsEmpty;
using testing::SizeIs;

auto IsAction(float at, int pos)
{
    // Times are worked out from pixels and are not exact. The tolerance is a tenth of a
    // millisecond, far below the 5 ms that one pixel covers.
    return testing::AllOf(Field(&FunscriptAction::at, FloatNear(at, 1e-4f)), Field(&FunscriptAction::pos, pos));
}

auto SeeksTo(float time)
{
    return Field(&ShouldSetTimeEvent::newTime, FloatNear(time, 1e-4f));
}

/// Lanes of 1000 by 200 pixels that show -2.5 s to 2.5 s, with the edits that they ask for carried out.
class ScriptTimelineTest : public EditorFixture
{
protected:
    static constexpr ImVec2 Corner{100.f, 100.f};
    static constexpr ImVec2 LaneSize{1000.f, 200.f};
    static constexpr float Gap = 8.f;

    ScriptTimelineTest()
    {
        script->SetActions({{0.5f, 25}, {1.f, 75}, {1.5f, 25}});
        ui.draw = [this] {
            // Without scripts the window keeps the height of one lane, so that gestures still have
            // something to land on.
            const auto lanes = static_cast<float>(std::max<size_t>(project.Funscripts().size(), 1));
            const ImVec2 padding = ImGui::GetStyle().WindowPadding;
            const ImVec2 titleBar(0.f, ImGui::GetFrameHeight());
            // The window starts above and to the left of Corner by its title bar and padding,
            // which puts the first lane's top left pixel exactly there.
            ImGui::SetNextWindowPos(Corner - padding - titleBar);
            ImGui::SetNextWindowSize(ImVec2(LaneSize.x, lanes * (LaneSize.y + Gap) - Gap) + padding * 2.f + titleBar);
            timeline.ShowScriptPositions(player, scripting.Overlay(), project);
        };
        // The window has been laid out before a test starts to aim at it.
        ui.Frames(2);
    }

    static ImVec2 At(float time, float position, float lane = 0.f)
    {
        // One second is 200 pixels and one position step 2, with time 0 in the middle and position
        // 0 at the bottom. At(1, 75) is thus (800, 150), and the next lane lies 208 pixels lower.
        return Corner + ImVec2(500.f + 200.f * time, 200.f - 2.f * position + lane * (LaneSize.y + Gap));
    }

    // Starts a drag with Shift, which moves a point instead of opening a box. Both the key and the
    // button stay down afterwards.
    void Grab(ImVec2 point)
    {
        ui.SetKey(ImGuiMod_Shift, true);
        ui.MoveMouse(point);
        ui.SetMouseButton(ImGuiMouseButton_Left, true);
    }

    EventRecorder<ShouldSetTimeEvent> seeks;
    EventRecorder<FunscriptActionClickedEvent> clicks;
    EventRecorder<ShouldChangeActiveScriptEvent> activations;
    // These do the edits that the timeline asks for; without them a gesture would leave the
    // scripts as they are. They are declared last and so end before the recorders.
    QVX_Subscription subscriptions[3] = {
        QVX_EventBus::Subscribe<FunscriptActionShouldCreateEvent>(
            [this](const auto& event) { TimelineEdits::Create(event, undoSystem, 0.04f); }),
        QVX_EventBus::Subscribe<FunscriptActionShouldMoveEvent>(
            [this](const auto& event) { TimelineEdits::Move(event, undoSystem); }),
        QVX_EventBus::Subscribe<FunscriptShouldSelectTimeEvent>(TimelineEdits::SelectTime)};
};

TEST_F(ScriptTimelineTest, OnAnotherLaneShiftClickAddsAPointAndAClickActivatesIt)
{
    const auto other = AddScript("other");
    other->SetActions({{1.f, 50}});
    ui.Click(At(1.f, 50.f, 1.f));
    EXPECT_THAT(activations.Take(), ElementsAre(Field(&ShouldChangeActiveScriptEvent::activeIdx, 1)));
    EXPECT_THAT(clicks.Take(), IsEmpty());

    ui.SetKey(ImGuiMod_Shift, true);
    ui.Click(At(2.f, 75.f, 1.f));
    ui.Click(At(1.02f, 25.f, 1.f));
    // The point at 1 s gives way to the one clicked at 1.02 s, 4 pixels beside it, instead of
    // standing next to it. The edits go to the clicked lane, and the active script keeps its three
    // points.
    EXPECT_THAT(other->Actions(), ElementsAre(IsAction(1.02f, 25), IsAction(2.f, 75)));
    EXPECT_THAT(undoSystem.UndoStack(), SizeIs(2));
    EXPECT_THAT(script->Actions(), SizeIs(3));
}

TEST_F(ScriptTimelineTest, APointIsHitWithinItsSize)
{
    // The target runs from 8 pixels before the centre up to, but not including, 8 pixels after it.
    for (const auto& [offset, hits] : {std::pair{ImVec2(-8.f, -8.f), true},
                                       {ImVec2(7.f, 7.f), true},
                                       {ImVec2(8.f, 0.f), false},
                                       {ImVec2(0.f, -9.f), false}}) {
        Rest();
        ui.Click(At(1.f, 75.f) + offset);
        EXPECT_THAT(clicks.Take(), SizeIs(hits ? 1 : 0)) << offset.x << ", " << offset.y;
    }
}

TEST_F(ScriptTimelineTest, ADragMovesOnePointInOneStepAndNeverOntoAnother)
{
    // This point shares its millisecond with 2 s without being equal to it, so comparing exact
    // times would miss the clash below.
    script->AddAction({2.0004f, 0});
    script->SelectAll();
    const FunscriptArray before = script->Actions();

    Grab(At(1.f, 75.f));
    ui.MoveMouse(At(1.25f, 50.f));
    // A file counts in milliseconds, and would keep only one of two points in the same.
    for (const float taken : {1.5f, 2.f}) {
        ui.MoveMouse(At(taken, 50.f));
        EXPECT_THAT(script->Selection(), ElementsAre(IsAction(1.25f, 50))) << taken;
    }
    // The drag may pass over the point at 0.5 s, since only the place where it comes to rest
    // counts, and the position of 130 is held at 100. The move after the release must do nothing.
    ui.MoveMouse(At(0.25f, 130.f));
    ui.SetMouseButton(ImGuiMouseButton_Left, false);
    ui.MoveMouse(At(0.75f, 50.f));
    EXPECT_THAT(PositionsOf(script->Actions()), ElementsAre(100, 25, 25, 0));
    EXPECT_THAT(script->Selection(), ElementsAre(IsAction(0.25f, 100)));

    // The many moves of one drag share a single undo step, which restores the points as they were
    // before the grab.
    EXPECT_THAT(undoSystem.UndoStack(), SizeIs(1));
    EXPECT_TRUE(undoSystem.Undo());
    EXPECT_EQ(script->Actions(), before);
}

TEST_F(ScriptTimelineTest, NoGesturePlacesAPointBeforeTheStart)
{
    ui.SetKey(ImGuiMod_Shift, true);
    ui.Click(At(-1.f, 50.f));
    EXPECT_THAT(script->Actions(),
                ElementsAre(IsAction(0.f, 50), IsAction(0.5f, 25), IsAction(1.f, 75), IsAction(1.5f, 25)));

    Rest();
    script->SetActions({{0.5f, 25}, {1.f, 75}});
    script->SelectAll();
    Grab(At(0.5f, 25.f));
    ui.MoveMouse(At(-0.5f, 25.f));
    // The point already rests at 0 s, but its position still follows the mouse, from 25 to 50.
    ui.MoveMouse(At(-1.f, 50.f));
    ui.SetMouseButton(ImGuiMouseButton_Left, false);
    ui.SetKey(ImGuiMod_Shift, false);
    EXPECT_THAT(script->Actions(), ElementsAre(IsAction(0.f, 50), IsAction(1.f, 75)));

    // Where the start's millisecond is taken, the point stays where it is.
    Rest();
    script->SetActions({{0.0004f, 60}, {1.f, 75}});
    script->SetSelection({{1.f, 75}});
    // The drag would be held at 0 s, where the point at 0.0004 s already occupies the millisecond,
    // so the move is refused.
    Grab(At(1.f, 75.f));
    ui.MoveMouse(At(-1.f, 75.f));
    ui.SetMouseButton(ImGuiMouseButton_Left, false);
    EXPECT_THAT(script->Actions(), ElementsAre(IsAction(0.0004f, 60), IsAction(1.f, 75)));
}

TEST_F(ScriptTimelineTest, ADragEndsWithItsScript)
{
    const auto other = AddScript("other");
    other->SetActions({{1.f, 75}});
    other->SelectAll();
    Grab(At(1.f, 75.f));
    // With the test's own reference gone, removing the script from the project can destroy it in
    // the middle of the drag. The other script then moves up into the same lane with a selected
    // point in the same place, and the drag must not go on with that one.
    script.reset();
    project.RemoveFunscript(0);
    ui.MoveMouse(At(2.f, 50.f));
    EXPECT_THAT(other->Actions(), ElementsAre(IsAction(1.f, 75)));
}

TEST_F(ScriptTimelineTest, ABoxReplacesTheSelectionUnlessCtrlIsHeldOrItIsTooNarrow)
{
    // The box is drawn from right to left, so its ends have to be put in order. It covers the
    // points at 0.5 and 1 s.
    ui.Drag(At(1.25f, 50.f), At(0.25f, 50.f));
    ui.Frames();
    EXPECT_THAT(PositionsOf(script->Selection()), ElementsAre(25, 75));

    // 0.005 s is a single pixel, too narrow for a box. Otherwise a slightly shaky click would
    // clear the selection.
    ui.Drag(At(2.f, 50.f), At(2.005f, 50.f));
    ui.Frames();
    EXPECT_THAT(script->Selection(), SizeIs(2));

    ui.SetKey(ImGuiMod_Ctrl, true);
    // With Ctrl held the point at 1.5 s joins the two already selected, while the next box,
    // without it, leaves only its own.
    ui.Drag(At(1.25f, 50.f), At(1.75f, 50.f));
    ui.SetKey(ImGuiMod_Ctrl, false);
    EXPECT_THAT(script->Selection(), SizeIs(3));

    ui.Drag(At(0.75f, 50.f), At(1.25f, 50.f));
    ui.Frames();
    EXPECT_THAT(script->Selection(), ElementsAre(IsAction(1.f, 75)));

    ui.Click(At(2.f, 50.f), ImGuiMouseButton_Middle);
    ui.Click(At(2.f, 50.f), ImGuiMouseButton_Middle);
    EXPECT_FALSE(script->HasSelection());
}

TEST_F(ScriptTimelineTest, ABoxAtTheEdgeScrollsUntilItIsReleasedEvenOutsideTheLane)
{
    ui.MoveMouse(At(1.25f, 50.f));
    ui.SetMouseButton(ImGuiMouseButton_Left, true);
    ui.MoveMouse(At(2.45f, 50.f));
    // The mouse is 10 pixels from the right edge, and one frame there scrolls forward by about
    // 0.133 s.
    EXPECT_THAT(seeks.Take(), ElementsAre(SeeksTo(80.f * 0.02f * 5.f / 60.f)));

    ui.MoveMouse({1500.f, 900.f});
    ui.SetMouseButton(ImGuiMouseButton_Left, false);
    // Discards what was sent up to the release, so that the check after the next frame sees only
    // scrolling that failed to stop.
    seeks.Take();
    ui.Frames();
    EXPECT_THAT(seeks.Take(), IsEmpty());
    EXPECT_THAT(script->Selection(), ElementsAre(IsAction(1.5f, 25)));
}

TEST_F(ScriptTimelineTest, ADoubleClickAndAMiddleDragSeek)
{
    ui.Click(At(2.f, 50.f));
    ui.Click(At(2.f, 50.f));
    EXPECT_THAT(seeks.Take(), ElementsAre(SeeksTo(2.f)));

    ui.Drag(At(2.f, 50.f), At(1.25f, 50.f), ImGuiMouseButton_Middle);
    // The drag pulls the content 150 pixels to the left, which moves the time on by 0.75 s.
    EXPECT_THAT(seeks.Take().at(0), SeeksTo(0.75f));
}

TEST_F(ScriptTimelineTest, TheWheelZoomsOnlyOverTheWindow)
{
    // The same turn of the wheel is sent twice, first away from the window and then over it, and
    // only the second may count.
    for (const ImVec2 mouse : {ImVec2(1500.f, 900.f), At(0.f, 50.f)}) {
        ui.MoveMouse(mouse);
        QVX_SDL_Event event;
        event.sdl.wheel = {.type = SDL_MOUSEWHEEL, .y = 1};
        QVX_EventBus::Dispatch(event);
    }
    // The zoom glides in real time, so the double click is repeated until it has arrived. One
    // notch takes the lane from 5 s to 4.5 s, and a point 400 of 1000 pixels left of the middle is
    // then at -0.4 * 4.5 = -1.8. A second notch would give another time.
    EXPECT_TRUE(WaitUntil([this] {
        timeline.Update();
        Rest();
        ui.Click(At(-2.f, 50.f));
        ui.Click(At(-2.f, 50.f));
        return testing::Value(seeks.Take(), ElementsAre(SeeksTo(-1.8f)));
    }));
}

TEST_F(ScriptTimelineTest, HidingTheActiveScriptActivatesTheFirstLeftAndTheLastLaneStays)
{
    const auto second = AddScript("twin");
    // Files of one name, in two folders.
    ASSERT_FALSE(project.AddFunscript("/elsewhere/twin.funscript").Any());
    const auto third = project.Funscripts().back();
    // Index 0 is hidden beforehand, so when the script at index 1 goes, the first one still shown
    // is at index 2.
    script->SetEnabled(false);
    project.SetActiveIdx(1);
    ui.Click(At(2.f, 50.f), ImGuiMouseButton_Right);
    ui.Click("Scripts");
    ui.Click("twin", 0);
    // Both entries read "twin", so their ids must come from something other than the name.
    EXPECT_THAT(ui.LabelsWithSharedIds(), IsEmpty());
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_THAT(activations.Take(), ElementsAre(Field(&ShouldChangeActiveScriptEvent::activeIdx, 2)));

    // This is the last script still shown, and the click must not hide it.
    ui.Click("twin", 1);
    EXPECT_TRUE(third->IsEnabled());
}

TEST_F(ScriptTimelineTest, TheMenuOpensInAProjectWithoutScripts)
{
    project.RemoveFunscript(0);
    // The box has no script to select in and must pass without effect before the menu opens.
    ui.Drag(At(0.f, 50.f), At(2.f, 50.f));
    ui.Click(At(2.f, 50.f), ImGuiMouseButton_Right);
    ui.Click("Rendering");
    ui.Click("Spline mode");
    EXPECT_TRUE(scripting.Overlay().State().SplineMode);
}

TEST(TimelineZoom, GlidesToItsTargetWithinItsLimits)
{
    TimelineZoom zoom;
    zoom.Scroll(1, 1000);
    zoom.Update(1015);
    // After 15 ticks the glide is halfway from 5 to 4.5. The loop below overshoots in both
    // directions and has to stop at 300 and at 1.
    EXPECT_FLOAT_EQ(zoom.VisibleTime(), 4.75f);

    for (const auto& [notches, limit] : {std::pair{-1000, 300.f}, {20, 1.f}}) {
        zoom.Scroll(notches, 2000);
        zoom.Update(2150);
        EXPECT_EQ(zoom.VisibleTime(), limit);
    }
}

} // namespace
