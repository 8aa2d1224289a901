/*
 * Plugs virtual SDL controllers in and out and follows their events through the event bus into the
 * gamepad input, Dear ImGui's keys and the keybindings. A frame has a fixed order: SDL's queue is
 * drained to the back end and the bus, then the gamepad code runs, then the UI draws. The helpers
 * that plug, unplug or set a button end with such a frame, so a test can check the outcome
 * straight after.
 */
#include "core/input/GamepadInput.h"

#include "core/events/EventBus.h"
#include "core/input/Keybindings.h"
#include "support/HeadlessUi.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <imgui_impl_sdl2.h>

namespace {

/// SDL without a screen, with the real UI back end on a window of it.
class GamepadInput : public testing::Test
{
protected:
    void SetUp() override
    {
        // Override priority beats an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Without this SDL ignores joystick input while none of its windows has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Of all devices only those without a vendor, the virtual ones, count as controllers.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x0000/0x0000");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ImGui_ImplSDL2_InitForOther(SDL_CreateWindow("", 0, 0, 640, 480, 0));
        // Made here rather than as a plain member, since SDL is not running until SetUp.
        gamepad.emplace();
    }

    void TearDown() override
    {
        ImGui_ImplSDL2_Shutdown();
        // Has to go before SDL_Quit; the fixture's own destructor would run after it.
        gamepad.reset();
        SDL_Quit();
    }

    void Frame()
    {
        for (QVX_SDL_Event event; SDL_PollEvent(&event.sdl) != 0;) {
            ImGui_ImplSDL2_ProcessEvent(&event.sdl);
            QVX_EventBus::Dispatch(event);
        }
        gamepad->BeginBackendFrame();
        ui.Frames();
    }

    SDL_JoystickID Plug(const char* name)
    {
        const SDL_VirtualJoystickDesc device{.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION,
                                             .type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                             .naxes = SDL_CONTROLLER_AXIS_MAX,
                                             .nbuttons = SDL_CONTROLLER_BUTTON_MAX,
                                             .name = name};
        // The attach call gives a device index, which shifts as others come and go; the instance
        // ID stays.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(SDL_JoystickAttachVirtualEx(&device));
        Frame();
        return id;
    }

    void Unplug(SDL_JoystickID id)
    {
        // Detaching takes an index, so the current one is looked up from the ID.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
        Frame();
    }

    void SetButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id), button, down);
        Frame();
    }

    void Press(SDL_JoystickID id, SDL_GameControllerButton button)
    {
        SetButton(id, button, true);
        SetButton(id, button, false);
    }

    static bool IsOpen(SDL_JoystickID id) { return SDL_GameControllerFromInstanceID(id) != nullptr; }

    HeadlessUi ui;
    std::optional<QVX_GamepadInput> gamepad;
};

TEST_F(GamepadInput, FourControllersAreOpenedAndAReplugTakesTheFreeSlot)
{
    const LogCapture log;
    // Braced initialisers run left to right, so the slots fill in this order and "Five" finds
    // none.
    const std::array ids{Plug("One"), Plug("Two"), Plug("Three"), Plug("Four"), Plug("Five")};
    EXPECT_EQ(gamepad->ConnectedCount(), 4);
    EXPECT_FALSE(IsOpen(ids[4]));
    Unplug(ids[4]);
    EXPECT_EQ(gamepad->ConnectedCount(), 4);

    Unplug(ids[0]);
    EXPECT_EQ(gamepad->ConnectedCount(), 3);
    EXPECT_FALSE(IsOpen(ids[0]));
    EXPECT_EQ(gamepad->FirstControllerName(), "Two");

    // "Again" takes the slot that "One" left, ahead of "Two", and so becomes the first.
    Plug("Again");
    EXPECT_EQ(gamepad->ConnectedCount(), 4);
    EXPECT_EQ(gamepad->FirstControllerName(), "Again");
    EXPECT_TRUE(IsOpen(ids[3]));
    EXPECT_EQ(log.Infos().back(), "Controller \"Again\" connected!");
}

TEST_F(GamepadInput, ButtonsOfEveryControllerTriggerActionsWithNavigationOffAndOn)
{
    int plays = 0;
    ImGuiConfigFlags& flags = ImGui::GetIO().ConfigFlags;
    QVX_Keybindings keybindings;
    keybindings.AddAction({"play", [&] { ++plays; }}, "Play", "Group", {Key::GamepadStart});
    keybindings.AddAction({"toggle_controller_navmode", [&] { flags ^= ImGuiConfigFlags_NavEnableGamepad; }}, "Toggle",
                          "Group", {Key::GamepadL3});
    ui.draw = [&] {
        keybindings.ProcessTriggers();
        ImGui::Button("Something to navigate to");
    };
    Frame();

    const SDL_JoystickID first = Plug("One");
    const SDL_JoystickID second = Plug("Two");
    Press(first, SDL_CONTROLLER_BUTTON_START);
    Press(second, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(plays, 2);

    // The left stick button turns navigation on, and Start is then ignored until the same button
    // turns it off.
    Press(second, SDL_CONTROLLER_BUTTON_LEFTSTICK);
    Press(second, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(plays, 2);
    Press(second, SDL_CONTROLLER_BUTTON_LEFTSTICK);
    SetButton(second, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(plays, 3);

    // Start is still held on the second controller here, so unplugging has to release the key.
    Unplug(first);
    Unplug(second);
    EXPECT_FALSE(ImGui::IsKeyDown(ImGuiKey_GamepadStart));
}

} // namespace
