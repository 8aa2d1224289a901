/*
 * Works out how long a frame may take, waits out the rest of it and judges when the user has gone
 * away. No state is kept here: the caller supplies the frame's start, the limit, the idle flag and
 * the ticks of the last input.
 */
#include "app/shell/FramePacing.h"

#include "platform/Thread.h"

#include <SDL_events.h>

#include <algorithm>
#include <cstdlib>

using namespace std::chrono_literals;

namespace FramePacing {
namespace {

constexpr uint32_t IdleAfterMilliseconds = 3000;
constexpr int SmallestAxisInput = 2000;

} // namespace

// Unless idle, the limit must be above zero, as the second is divided by it.
Clock::duration Period(int frameLimit, bool idle)
{
    return Clock::duration(1s) / (idle ? IdleFrameRate : frameLimit);
}

std::chrono::milliseconds SleepTime(Clock::duration work, int frameLimit, bool idle)
{
    // At a limit of 100, 3.4 ms of work leave 6.6 of 10: rounded down 6, of which 5 are slept.
    // Overlong work gives a negative rest, which becomes no sleep.
    const auto left = std::chrono::floor<std::chrono::milliseconds>(Period(frameLimit, idle) - work);
    return std::max(idle ? left : left - 1ms, 0ms);
}

void WaitForFrameEnd(Clock::time_point start, int frameLimit, bool idle, bool vsync)
{
    std::this_thread::sleep_for(SleepTime(Clock::now() - start, frameLimit, idle));
    const Clock::time_point end = start + Period(frameLimit, idle);
    while (!vsync && Clock::now() < end) {
        Platform::RelaxProcessor();
    }
}

bool IsUserInput(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return true;
    case SDL_CONTROLLERAXISMOTION:
        return std::abs(event.caxis.value) >= SmallestAxisInput;
    default:
        return false;
    }
}

bool IsIdleDue(uint32_t ticks, uint32_t lastInputTicks)
{
    // The unsigned difference stays right when the ticks have wrapped past zero since the last
    // input.
    return ticks - lastInputTicks > IdleAfterMilliseconds;
}

} // namespace FramePacing
