/*
 * Converts the stored key numbers to those of the ImGui in use and reads the wheel and modifier
 * state of ImGui's current frame. The conversion is an offset into one of three runs, which static
 * assertions compare with ImGui's enum at build time.
 */
#include "core/input/Key.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>

namespace {

/// Keys that follow each other in the same order in both numberings.
struct KeyRun
{
    Key first;
    Key last;
    ImGuiKey imguiFirst;
    ImGuiKey imguiLast;
};

constexpr std::array KeyRuns{
    KeyRun{Key::Tab, Key::F12, ImGuiKey_Tab, ImGuiKey_F12},
    KeyRun{Key::Apostrophe, Key::KeypadEqual, ImGuiKey_Apostrophe, ImGuiKey_KeypadEqual},
    KeyRun{Key::GamepadStart, Key::MouseWheelY, ImGuiKey_GamepadStart, ImGuiKey_MouseWheelY},
};

constexpr int Distance(Key from, Key to)
{
    return static_cast<int>(to) - static_cast<int>(from);
}

// Tab to F12 is 512 to 583 here, so ImGui's two ends must also be 71 apart; a key added between
// them changes that and stops the build.
constexpr bool IsUnbroken(const KeyRun& run)
{
    return Distance(run.first, run.last) == run.imguiLast - run.imguiFirst;
}

static_assert(std::ranges::all_of(KeyRuns, IsUnbroken), "This version of Dear ImGui has new keys inside a run");
static_assert(Ctrl == Modifiers{ImGuiMod_Ctrl} && Shift == Modifiers{ImGuiMod_Shift} &&
                  Alt == Modifiers{ImGuiMod_Alt} && Super == Modifiers{ImGuiMod_Super},
              "This version of Dear ImGui has other modifier bits");

} // namespace

ImGuiKey ToImGuiKey(Key key)
{
    for (const KeyRun& run : KeyRuns) {
        if (key >= run.first && key <= run.last) {
            return static_cast<ImGuiKey>(run.imguiFirst + Distance(run.first, key));
        }
    }
    return ImGuiKey_None;
}

// Call it for wheel keys only: anything but MouseWheelY reads the horizontal wheel.
bool IsWheelTurningUp(Key key)
{
    const ImGuiIO& io = ImGui::GetIO();
    return (key == Key::MouseWheelY ? io.MouseWheel : io.MouseWheelH) > 0.f;
}

Modifiers HeldModifiers()
{
    return Modifiers{ImGui::GetIO().KeyMods};
}

Modifiers ModifiersAtPress(Key key)
{
    // Going back through the frame's events, each change of a modifier is taken back.
    int modifiers = ImGui::GetIO().KeyMods;
    const ImVector<ImGuiInputEvent>& events = ImGui::GetCurrentContext()->InputEventsTrail;
    for (int index = events.size() - 1; index >= 0; --index) {
        const ImGuiInputEvent& event = events[index];
        if (event.Type != ImGuiInputEventType_Key) {
            continue;
        }
        if (event.Key.Key == ToImGuiKey(key)) {
            return Modifiers{modifiers};
        }
        // Example: Ctrl down, S down, Ctrl up in one frame leaves KeyMods at 0. Undoing the last
        // event gives Ctrl, and S then returns it. Ordinary key numbers have no bits in the mask,
        // so they change nothing.
        modifiers ^= event.Key.Key & ImGuiMod_Mask_;
    }
    return HeldModifiers();
}
