/*
 * Checks the frame timing helpers: sleep and wait times, the switch to idling, and which SDL
 * events count as input.
 */
#include "app/shell/FramePacing.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace FramePacing;

TEST(FramePacing, SleepsTheWholeMillisecondsLeftLessOneUnlessIdle)
{
    // At 150 frames a second 6.67 - 2 ms are left, so 4 whole ones, less one.
    EXPECT_EQ(SleepTime(2ms, 150, false), 3ms);
    EXPECT_EQ(SleepTime(7ms, 150, false), 0ms);
    EXPECT_EQ(SleepTime(2500us, 150, true), 97ms);
}

TEST(FramePacing, WithoutVsyncAFrameLastsItsWholePeriod)
{
    const auto start = Clock::now();
    WaitForFrameEnd(start, 150, false, false);
    EXPECT_GE(Clock::now() - start, 6666us);
}

TEST(FramePacing, IdlesAfterMoreThanThreeSecondsAlsoWhenTheTicksWrap)
{
    EXPECT_FALSE(IsIdleDue(4000, 1000));
    EXPECT_TRUE(IsIdleDue(4001, 1000));
    // Unsigned subtraction across the wrap gives 201 ms.
    EXPECT_FALSE(IsIdleDue(100, UINT32_MAX - 100));
}

TEST(FramePacing, StickNoiseIsNoInput)
{
    const auto axisAt = [](Sint16 value) {
        return SDL_Event{.caxis = {.type = SDL_CONTROLLERAXISMOTION, .value = value}};
    };
    EXPECT_FALSE(IsUserInput(axisAt(1999)));
    EXPECT_TRUE(IsUserInput(axisAt(-2000)));
    // The magnitude 32768 does not fit in 16 signed bits.
    EXPECT_TRUE(IsUserInput(axisAt(INT16_MIN)));
}
