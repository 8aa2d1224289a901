/*
 * Holds the registered actions and runs those whose trigger fires in the current frame. AddAction
 * files an action under its id and its group and offers its default triggers to the stored list.
 * ProcessTriggers matches each trigger in that list against ImGui's input and looks the action up
 * by id; the bodies run after the walk.
 */
#include "core/input/Keybindings.h"

#include "core/input/KeybindingWindow.h"
#include "core/log/Logger.h"
#include "core/ui/FontAtlasBuilder.h"

#include <imgui.h>

#include <algorithm>

namespace {

bool AreModifiersHeld(const QVX_KeyTrigger& trigger)
{
    // Bits outside these four, such as WheelUp, are left out of the comparison. The rest must
    // match exactly: Ctrl + S does not fire while Shift is down too.
    constexpr Modifiers Matched = Ctrl + Shift + Alt + Super;
    const Modifiers ignored = trigger.Mod - Matched;
    return trigger.Mod - ignored == ModifiersAtPress(trigger.Key);
}

// While the controller navigates the UI, only the toggle action keeps its buttons, so the
// controller can switch navigation off again.
bool IsTakenByNavigation(const QVX_KeyTrigger& trigger)
{
    return IsGamepadKey(trigger.Key) && (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NavEnableGamepad) != 0 &&
           trigger.MappedActionId != QVX_Keybindings::ToggleNavigationId;
}

bool Fires(const QVX_KeyTrigger& trigger)
{
    // A trigger without a key stops here, before ImGui is asked about it. For a wheel the bit and
    // the turn must agree, so a trigger without WheelUp fires only on the negative direction.
    return IsKnownKey(trigger.Key) && ImGui::IsKeyPressed(ToImGuiKey(trigger.Key), trigger.ShouldRepeat) &&
           AreModifiersHeld(trigger) && !IsTakenByNavigation(trigger) &&
           (!IsWheelKey(trigger.Key) || IsWheelTurningUp(trigger.Key) == Contains(trigger.Mod, WheelUp));
}

} // namespace

QVX_Keybindings::QVX_Keybindings() : window(std::make_unique<KeybindingWindow>(*this, stateHandle)) {}

QVX_Keybindings::~QVX_Keybindings() = default;

void QVX_Keybindings::AddGroup(std::string name, QVX_DescriptionText description)
{
    groups.push_back({std::move(name), std::move(description), {}});
}

void QVX_Keybindings::AddAction(QVX_BindableAction action, QVX_DescriptionText description, std::string_view groupName,
                                const std::vector<DefaultTrigger>& defaultTriggers)
{
    const std::string id = action.Id;
    if (!actions.emplace(id, std::move(action)).second) {
        return;
    }
    // An extension's action is listed under its id, which holds the name of a folder.
    QVX_FontAtlasBuilder::AddText(id);
    GroupNamed(groupName).ActionIndices.push_back(descriptions.size());
    descriptions.push_back({id, std::move(description)});
    for (const DefaultTrigger& trigger : defaultTriggers) {
        // Rejected when the chord is taken, so a default does not push out a trigger that is
        // already there.
        AddTrigger({trigger.key, trigger.modifiers, trigger.repeats, id});
    }
}

bool QVX_Keybindings::AddTrigger(const QVX_KeyTrigger& trigger)
{
    return stateHandle.Get().AddTrigger(trigger);
}

void QVX_Keybindings::ProcessTriggers()
{
    if (ImGui::GetIO().WantCaptureKeyboard) {
        return;
    }

    // No body runs while the list is walked, since a body may add to it.
    triggered.clear();
    for (const QVX_KeyTrigger& trigger : stateHandle.Get().Triggers) {
        if (!Fires(trigger)) {
            continue;
        }
        if (const auto found = actions.find(trigger.MappedActionId); found != actions.end()) {
            // These pointers have to survive bodies that add actions, so the map must not move its
            // elements.
            triggered.push_back(&found->second);
        } else {
            QVX_LOG_ERROR("Couldn't find action: \"%s\"", trigger.MappedActionId.c_str());
        }
    }
    for (const QVX_BindableAction* action : triggered) {
        action->Body();
    }
}

void QVX_Keybindings::OpenWindow()
{
    window->Open();
}

void QVX_Keybindings::ShowWindow()
{
    window->Show();
}

QVX_ActionGroup& QVX_Keybindings::GroupNamed(std::string_view name)
{
    if (const auto found = std::ranges::find(groups, name, &QVX_ActionGroup::Name); found != groups.end()) {
        return *found;
    }
    // An unknown group is created with its name as its description.
    AddGroup(std::string(name), std::string(name));
    return groups.back();
}
