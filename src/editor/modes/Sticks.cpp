/*
 * Remembers the last raw value of each stick axis and turns it into a fraction only when it is
 * read.
 */
#include "editor/modes/Sticks.h"

#include <algorithm>
#include <cmath>

void Sticks::Move(int axis, int rawValue)
{
    if (axis >= 0 && axis < std::ssize(rawValues)) {
        rawValues[axis] = rawValue;
    }
}

float Sticks::Further(SDL_GameControllerAxis left, SDL_GameControllerAxis right) const
{
    return std::abs(Value(right)) > std::abs(Value(left)) ? Value(right) : Value(left);
}

float Sticks::Value(SDL_GameControllerAxis axis) const
{
    const int range = MaxDeadzone - deadzone;
    if (range <= 0) {
        return 0.f;
    }
    // Measured from the deadzone's edge, so movement starts without a jump: with 1750, raw 1750
    // gives 0 and 32767 gives 1.
    const int beyondDeadzone = rawValues[axis] - std::clamp(rawValues[axis], -deadzone, deadzone);
    return std::clamp(static_cast<float>(beyondDeadzone) / static_cast<float>(range), -1.f, 1.f);
}
