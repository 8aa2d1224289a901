#pragma once

#include "core/events/Subscription.h"

#include <SDL_gamecontroller.h>
#include <SDL_haptic.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

/// Opens game controllers as they are plugged in, four at most, and closes them as they go. Main thread only.
/// It needs SDL's game-controller part running, and must be destroyed before SDL quits.
class QVX_GamepadInput
{
public:
    QVX_GamepadInput();
    QVX_GamepadInput(const QVX_GamepadInput&) = delete;
    QVX_GamepadInput& operator=(const QVX_GamepadInput&) = delete;

    /// To be called in place of ImGui_ImplSDL2_NewFrame, which by itself reads only the first controller, and that
    /// only while it navigates the UI. Key triggers need the buttons of all of them, at all times.
    void BeginBackendFrame();

    int ConnectedCount() const;

    /// Empty if none is connected.
    std::string FirstControllerName() const;

private:
    static constexpr size_t SlotCount = 4;

    struct Closer
    {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
        void operator()(SDL_Haptic* haptic) const { SDL_HapticClose(haptic); }
    };

    struct Slot
    {
        std::unique_ptr<SDL_GameController, Closer> controller;
        /// Only if it can rumble. Declared after its controller, so that it is closed first.
        std::unique_ptr<SDL_Haptic, Closer> haptic;
        SDL_JoystickID instanceId = -1;
    };

    void OnDeviceAdded(int deviceIndex);
    void OnDeviceRemoved(SDL_JoystickID instanceId);
    std::optional<Slot>* FindSlot(SDL_JoystickID instanceId);
    void HandControllersToBackend();

    std::array<std::optional<Slot>, SlotCount> slots;
    bool slotsChanged = false;
    QVX_Subscription deviceAdded;
    QVX_Subscription deviceRemoved;
};
