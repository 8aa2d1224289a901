#pragma once

#include <cstdint>
#include <optional>

/// The playback speed as a game controller's triggers set it: the left slows down to a stop, the right speeds up to
/// double, and letting go returns to 1.
class ControllerSpeed
{
public:
    /// Takes the motion of any axis, as SDL reports it, and gives the speed that the player is to take.
    [[nodiscard]] std::optional<float> OnAxis(uint8_t axis, int16_t value);

    /// Ignores both triggers until the one that set the speed has been let go, so that the speed stays.
    void Hold() { held = true; }

private:
    bool held = false;
    uint8_t lastTriggerAxis = 0;
};
