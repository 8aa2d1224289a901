#pragma once

#include <chrono>
#include <cstdint>

union SDL_Event;

/// How long a frame lasts, and when the program may idle.
namespace FramePacing {

using Clock = std::chrono::steady_clock;

constexpr int IdleFrameRate = 10;

Clock::duration Period(int frameLimit, bool idle);

/// The whole milliseconds to sleep after `work`. Unless idle that is one fewer than are left, as a sleep overshoots.
std::chrono::milliseconds SleepTime(Clock::duration work, int frameLimit, bool idle);

/// Sleeps through the rest of the frame that began at `start`. Without vsync, it then spins to the frame's exact end.
void WaitForFrameEnd(Clock::time_point start, int frameLimit, bool idle, bool vsync);

/// Whether the event shows that the user is there. The noise of a resting stick doesn't.
bool IsUserInput(const SDL_Event& event);

/// Whether the user has been away for long enough to idle. Takes SDL's milliseconds, which wrap around.
bool IsIdleDue(uint32_t ticks, uint32_t lastInputTicks);

} // namespace FramePacing
