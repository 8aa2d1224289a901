#pragma once

#include <SDL_gamecontroller.h>

#include <array>

/// The two sticks of a game controller as one: on each axis, the one that is pushed further counts.
class Sticks
{
public:
    static constexpr int MaxDeadzone = SDL_JOYSTICK_AXIS_MAX;

    /// Takes in an axis event. The triggers are ignored.
    void Move(int axis, int rawValue);

    /// From -1 to 1; right and up are positive.
    float X() const { return Further(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_RIGHTX); }
    float Y() const { return -Further(SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTY); }

    /// Raw values nearer to the centre than this count as rest.
    int deadzone = 1750;

private:
    float Further(SDL_GameControllerAxis left, SDL_GameControllerAxis right) const;
    float Value(SDL_GameControllerAxis axis) const;

    std::array<int, SDL_CONTROLLER_AXIS_RIGHTY + 1> rawValues = {};
};
