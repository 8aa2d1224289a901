#pragma once

#include "core/input/KeybindingState.h"
#include "core/state/StateManager.h"
#include "core/text/Localization.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class KeybindingWindow;

/// A text of the string table, which follows the language, or a literal one.
using QVX_DescriptionText = std::variant<Tr, std::string>;

struct QVX_BindableAction
{
    /// Stored with the user's triggers: "save_project", or "Extension::function".
    std::string Id;
    std::function<void()> Body;
    /// Added by an extension.
    bool IsDynamic = false;
};

struct QVX_ActionDescription
{
    std::string Id;
    QVX_DescriptionText Description;
};

struct QVX_ActionGroup
{
    std::string Name;
    QVX_DescriptionText Description;
    /// Positions in QVX_Keybindings::Descriptions(), in the order of registration.
    std::vector<size_t> ActionIndices;
};

/// The actions that the user can bind, and the running of those whose trigger is pressed. Main thread only.
class QVX_Keybindings
{
public:
    /// The one action that a controller still triggers while it navigates the UI.
    static constexpr std::string_view ToggleNavigationId = "toggle_controller_navmode";

    QVX_Keybindings();
    ~QVX_Keybindings();

    void AddGroup(std::string name, QVX_DescriptionText description);

    /// Registers the action for the rest of the run, and gives it each default trigger whose chord is free.
    /// Does nothing if the id is taken. A group that does not exist is added, titled by its name.
    /// An action's body may call this.
    void AddAction(QVX_BindableAction action, QVX_DescriptionText description, std::string_view groupName,
                   const std::vector<DefaultTrigger>& defaultTriggers = {});

    /// False, and no change, if its chord is taken.
    bool AddTrigger(const QVX_KeyTrigger& trigger);

    /// Runs the actions whose triggers were pressed, in chord order, unless the UI has the keyboard.
    /// Once a frame, after the UI's frame has begun.
    void ProcessTriggers();

    /// Opens the key-binding window at the next ShowWindow.
    void OpenWindow();
    void ShowWindow();

    bool HasAction(const std::string& id) const { return actions.contains(id); }
    std::span<const QVX_ActionGroup> Groups() const { return groups; }
    std::span<const QVX_ActionDescription> Descriptions() const { return descriptions; }

private:
    QVX_ActionGroup& GroupNamed(std::string_view name);

    QVX_AppStateHandle<QVX_KeybindingState> stateHandle = QVX_AppStateHandle<QVX_KeybindingState>::Register();
    std::vector<QVX_ActionGroup> groups;
    std::vector<QVX_ActionDescription> descriptions;
    /// Its elements never move, so a body can run while actions are added.
    std::unordered_map<std::string, QVX_BindableAction> actions;
    /// Those of the current pass; a member so that its storage is kept.
    std::vector<const QVX_BindableAction*> triggered;
    std::unique_ptr<KeybindingWindow> window;
};
