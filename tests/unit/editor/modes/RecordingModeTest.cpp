/*
 * Records actions from the mouse and from a virtual controller while the player runs, and checks
 * what each take leaves in the scripts and in the undo history. The player has no media, so a test
 * moves the time on by hand and draws one frame, in which the mode adds its action. A take lasts
 * from the first such frame until a pause and makes one undo step, unless an undo in the middle
 * splits it.
 */
#include "editor/modes/RecordingMode.h"

#include "core/input/GamepadInput.h"
#include "editor/EditorFixture.h"

#include <SDL.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class RecordingModeTest : public EditorFixture
{
protected:
    RecordingModeTest()
    {
        ui.draw = [this] { ShowModeWindow(); };
    }

    /// Plays on by a hundredth of a second.
    void Play()
    {
        player.SetPaused(false);
        // The time must move by hand, as the player stands still without media, and each action
        // needs a time of its own.
        player.SetPositionExact(player.CurrentTime() + 0.01);
        ui.Frames();
    }

    void Pause()
    {
        player.SetPaused(true);
        ui.Frames();
    }
};

TEST_F(RecordingModeTest, EachTakeFromTheMouseIsOneStep)
{
    Choose("##Mode", "Recording");
    for (const int y : {700, 400, 0}) {
        MoveSdlMouse(0, y);
        Play();
    }
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Recording active"));
    Pause();
    // The mouse stays at the top, which gave 100 before, so the inverted second take records 0.
    ui.Click("Invert");
    Play();
    EXPECT_THAT(PositionsOf(script->Actions()), ElementsAre(0, 75, 100, 0));

    Pause();
    ui.Click("Record on play");
    Play();
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Recording paused"));
    // One step for each take; playing with recording switched off adds none.
    EXPECT_THAT(undoSystem.UndoStack(), SizeIs(2));
    EXPECT_TRUE(undoSystem.Undo());
    EXPECT_THAT(script->Actions(), SizeIs(3));
}

TEST_F(RecordingModeTest, ATakeKeepsToItsScriptAndEndsWithIt)
{
    const auto other = AddScript("other");
    scripting.SetMode(ScriptingModeEnum::Recording);
    Play();
    project.SetActiveIdx(1);
    Play();
    EXPECT_THAT(script->Actions(), SizeIs(2));

    // Gives up the fixture's own share, so that the test does not keep the script alive after its
    // removal from the project.
    script.reset();
    project.RemoveFunscript(0);
    // The running take does not pass to the other script, even though that is now the only one.
    // Recording there starts with the next take, after a pause.
    Play();
    Play();
    EXPECT_THAT(other->Actions(), IsEmpty());

    Pause();
    Play();
    EXPECT_THAT(other->Actions(), SizeIs(1));
}

TEST_F(RecordingModeTest, WhatIsRecordedAfterAnUndoInTheMiddleOfATakeIsAStepOfItsOwn)
{
    script->SetActions({{0.9f, 10}});
    scripting.SetMode(ScriptingModeEnum::Recording);
    Play();
    EXPECT_TRUE(undoSystem.Undo());
    // Tells the mode of the undo, so that the next action opens a new step. The second undo then
    // removes that step and leaves the action from before the take.
    scripting.Undo();
    Play();
    Pause();
    EXPECT_TRUE(undoSystem.Undo());
    EXPECT_THAT(PositionsOf(script->Actions()), ElementsAre(10));
}

class ControllerRecording : public RecordingModeTest
{
protected:
    void SetUp() override
    {
        // The test has no focused window, without which SDL would hold back the controller's
        // events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Of all devices only those without a vendor, the virtual ones, count as controllers.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x0000/0x0000");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        gamepad.emplace();
        controller = SDL_JoystickGetDeviceInstanceID(SDL_JoystickAttachVirtual(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0));
        PollEvents();
        PollEvents();
        scripting.ToggleRecordingMode();
    }

    void TearDown() override
    {
        // Must come before SDL_Quit, so that the gamepad input is destroyed while SDL still runs.
        gamepad.reset();
        SDL_Quit();
    }

    static void PollEvents()
    {
        for (QVX_SDL_Event event; SDL_PollEvent(&event.sdl) != 0;) {
            QVX_EventBus::Dispatch(event);
        }
    }

    void PlayWith(SDL_GameControllerAxis axis, Sint16 value)
    {
        // SDL passes the new value on as an event, so the events must be dispatched before the
        // frame that records it.
        SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(controller), axis, value);
        PollEvents();
        Play();
    }

    // Optional, because it may be made only after SDL_Init and must go before the other members
    // do.
    std::optional<QVX_GamepadInput> gamepad;
    SDL_JoystickID controller = -1;
};

TEST_F(ControllerRecording, TheStickThatIsPushedFurtherCountsBeyondTheDeadzone)
{
    PlayWith(SDL_CONTROLLER_AXIS_LEFTY, 1749);
    // Half a deflection upwards, counted from the edge of the deadzone: with one of about 1750,
    // (17259 - 1750) / (32767 - 1750) is 0.5, which gives 50 + 25 = 75.
    PlayWith(SDL_CONTROLLER_AXIS_LEFTY, -17259);
    PlayWith(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    // The right stick is now pushed less far than the left, which is still at -17259, so the
    // position returns to 75.
    PlayWith(SDL_CONTROLLER_AXIS_RIGHTY, 9000);
    PlayWith(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    PlayWith(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_THAT(PositionsOf(script->Actions()), ElementsAre(50, 75, 0, 75, 100, 100));

    ui.Click("Center");
    PlayWith(SDL_CONTROLLER_AXIS_LEFTY, 17259);
    EXPECT_EQ(script->Actions().back().pos, 50);

    Enter("Deadzone", "32767");
    // With a deadzone as wide as the whole range, even a full push counts as rest.
    PlayWith(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(script->Actions().back().pos, 0);
}

TEST_F(ControllerRecording, TwoAxesWaitForRollAndPitchAndTakeBothInOneStep)
{
    const auto roll = AddScript("scene.roll");
    ui.Click("Two axes");
    Play();
    Play();
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Add .roll and .pitch scripts."));
    Pause();
    EXPECT_THAT(undoSystem.UndoStack(), IsEmpty());
    EXPECT_TRUE(script->Actions().empty() && roll->Actions().empty());

    const auto pitch = AddScript("scene.pitch");
    PlayWith(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // The left stick keeps its place, so roll records 100 again while pitch goes from its middle
    // to 0.
    PlayWith(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    EXPECT_THAT(PositionsOf(roll->Actions()), ElementsAre(100, 100));
    EXPECT_THAT(PositionsOf(pitch->Actions()), ElementsAre(50, 0));
    EXPECT_THAT(script->Actions(), IsEmpty());

    // A single undo must clear both scripts.
    EXPECT_TRUE(undoSystem.Undo());
    EXPECT_TRUE(roll->Actions().empty() && pitch->Actions().empty());
}

} // namespace
