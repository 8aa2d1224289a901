/*
 * Maps trigger motion to a playback speed, or to nothing while a held speed stands or another axis
 * moves.
 */
#include "editor/editing/ControllerSpeed.h"

#include <SDL_gamecontroller.h>

std::optional<float> ControllerSpeed::OnAxis(uint8_t axis, int16_t value)
{
    if (held) {
        // The motion that ends the hold gives no speed itself; the next one does.
        held = axis != lastTriggerAxis || value > 0;
        return std::nullopt;
    }
    const bool slower = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (value < 0 || (!slower && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
        return std::nullopt;
    }
    lastTriggerAxis = axis;
    const float pressure = static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX;
    return slower ? 1.f - pressure : 1.f + pressure;
}
