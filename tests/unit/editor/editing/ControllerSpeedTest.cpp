/*
 * Turns trigger events into a playback speed and checks when an event gives none. The right
 * trigger raises the speed from 1 to 2, the left one lowers it to 0, and a held speed stays until
 * its own trigger is released.
 */
#include "editor/editing/ControllerSpeed.h"

#include <SDL_gamecontroller.h>
#include <gmock/gmock.h>

namespace {

constexpr uint8_t Left = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
constexpr uint8_t Right = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
constexpr uint8_t Stick = SDL_CONTROLLER_AXIS_LEFTX;
constexpr int16_t Full = SDL_JOYSTICK_AXIS_MAX;

TEST(ControllerSpeed, FollowsTheTriggersAndNothingElse)
{
    ControllerSpeed speed;
    EXPECT_EQ(speed.OnAxis(Right, Full), 2.f);
    EXPECT_EQ(speed.OnAxis(Right, 0), 1.f);
    EXPECT_EQ(speed.OnAxis(Left, Full), 0.f);
    // A quarter of the way down takes a quarter off the normal speed: 1 - 8191 / 32767 is about
    // 0.75.
    EXPECT_THAT(speed.OnAxis(Left, Full / 4), testing::Optional(testing::FloatNear(0.75f, 0.001f)));
    EXPECT_EQ(speed.OnAxis(Left, -1), std::nullopt);
    EXPECT_EQ(speed.OnAxis(Stick, Full), std::nullopt);
}

TEST(ControllerSpeed, AHeldSpeedOutlastsTheReleaseOfItsTrigger)
{
    ControllerSpeed speed;
    ASSERT_EQ(speed.OnAxis(Right, Full), 2.f);
    ASSERT_EQ(speed.OnAxis(Stick, 100), std::nullopt);
    speed.Hold();

    // The last event, the right trigger at 0, ends the hold but gives no speed itself; only the
    // event after it does.
    const std::pair<uint8_t, int16_t> ignored[] = {{Left, Full}, {Left, 0}, {Stick, 0}, {Right, 1}, {Right, 0}};
    for (const auto& [axis, value] : ignored) {
        EXPECT_EQ(speed.OnAxis(axis, value), std::nullopt) << +axis << " at " << value;
    }
    EXPECT_EQ(speed.OnAxis(Left, Full), 0.f);
}

} // namespace
