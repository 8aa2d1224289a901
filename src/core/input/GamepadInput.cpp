/*
 * Keeps a fixed set of open SDL controllers in step with what is plugged in and lends them to the
 * ImGui back end. SDL's added and removed events fill or empty a slot and raise slotsChanged. The
 * next BeginBackendFrame passes the new list on before the back end reads any controller, so a
 * closed one is not read again.
 */
#include "core/input/GamepadInput.h"

#include "core/events/EventBus.h"
#include "core/log/Logger.h"

#include <SDL_events.h>
#include <imgui.h>
#include <imgui_impl_sdl2.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* NameOf(SDL_GameController* controller)
{
    const char* name = SDL_GameControllerName(controller);
    return name != nullptr ? name : "";
}

} // namespace

// In the added event `which` is a device index, in the removed event an instance id. Both handlers
// capture `this`; the subscriptions are declared after the slots, so they end before the slots are
// destroyed.
QVX_GamepadInput::QVX_GamepadInput()
    : deviceAdded(QVX_EventBus::SubscribeSdl(SDL_CONTROLLERDEVICEADDED,
                                             [this](const SDL_Event& event) { OnDeviceAdded(event.cdevice.which); })),
      deviceRemoved(QVX_EventBus::SubscribeSdl(
          SDL_CONTROLLERDEVICEREMOVED, [this](const SDL_Event& event) { OnDeviceRemoved(event.cdevice.which); }))
{
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_GameControllerEventState(SDL_ENABLE);
}

void QVX_GamepadInput::BeginBackendFrame()
{
    if (std::exchange(slotsChanged, false)) {
        HandControllersToBackend();
    }
    // The back end reads controllers only while this flag is set, so it is set for the one call.
    // Restoring it keeps the chosen value for the UI and for the test in Keybindings.cpp.
    ImGuiConfigFlags& flags = ImGui::GetIO().ConfigFlags;
    const ImGuiConfigFlags chosenFlags = std::exchange(flags, flags | ImGuiConfigFlags_NavEnableGamepad);
    ImGui_ImplSDL2_NewFrame();
    flags = chosenFlags;
}

int QVX_GamepadInput::ConnectedCount() const
{
    return static_cast<int>(std::ranges::count(slots, true, &std::optional<Slot>::has_value));
}

std::string QVX_GamepadInput::FirstControllerName() const
{
    // This goes by slot, not by age: a controller that refills slot 0 comes before an older one in
    // slot 1.
    const auto first = std::ranges::find(slots, true, &std::optional<Slot>::has_value);
    return first != slots.end() ? NameOf((*first)->controller.get()) : "";
}

void QVX_GamepadInput::OnDeviceAdded(int deviceIndex)
{
    // SDL can announce a device twice, as when a mapping for it is added.
    const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const auto free = std::ranges::find(slots, false, &std::optional<Slot>::has_value);
    if (free == slots.end() || FindSlot(instanceId) != nullptr) {
        return;
    }

    Slot slot{.instanceId = instanceId};
    slot.controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (!slot.controller) {
        QVX_LOG_ERROR("Failed to open controller: %s", SDL_GetError());
        return;
    }
    QVX_LOG_INFO("Controller \"%s\" connected!", NameOf(slot.controller.get()));

    // Rumble is optional, and failing to get it does not reject the controller. The query returns
    // a negative number on error, hence the comparison with SDL_TRUE.
    if (SDL_Joystick* joystick = SDL_GameControllerGetJoystick(slot.controller.get());
        SDL_JoystickIsHaptic(joystick) == SDL_TRUE) {
        slot.haptic.reset(SDL_HapticOpenFromJoystick(joystick));
    }
    if (slot.haptic &&
        (SDL_HapticRumbleSupported(slot.haptic.get()) != SDL_TRUE || SDL_HapticRumbleInit(slot.haptic.get()) != 0)) {
        slot.haptic.reset();
    }
    *free = std::move(slot);
    slotsChanged = true;
}

void QVX_GamepadInput::OnDeviceRemoved(SDL_JoystickID instanceId)
{
    // A controller that was never given a slot, such as a fifth one, is not found and needs
    // nothing.
    if (std::optional<Slot>* slot = FindSlot(instanceId)) {
        slot->reset();
        slotsChanged = true;
    }
}

std::optional<QVX_GamepadInput::Slot>* QVX_GamepadInput::FindSlot(SDL_JoystickID instanceId)
{
    const auto found =
        std::ranges::find_if(slots, [&](const auto& slot) { return slot && slot->instanceId == instanceId; });
    return found != slots.end() ? &*found : nullptr;
}

// The slots remain the owners: in manual mode the back end does not close what it is given.
void QVX_GamepadInput::HandControllersToBackend()
{
    std::vector<SDL_GameController*> controllers;
    for (const std::optional<Slot>& slot : slots) {
        if (slot) {
            controllers.push_back(slot->controller.get());
        }
    }
    // The back end refuses an empty list. Left to itself, it finds nothing either.
    if (controllers.empty()) {
        ImGui_ImplSDL2_SetGamepadMode(ImGui_ImplSDL2_GamepadMode_AutoFirst);
    } else {
        ImGui_ImplSDL2_SetGamepadMode(ImGui_ImplSDL2_GamepadMode_Manual, controllers.data(),
                                      static_cast<int>(controllers.size()));
    }
}
