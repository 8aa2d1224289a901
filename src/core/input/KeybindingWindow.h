#pragma once

#include "core/input/Keybindings.h"

#include <optional>
#include <string>
#include <vector>

/// The modal window that lists the actions by group and edits their triggers, directly in the stored list.
class KeybindingWindow
{
public:
    KeybindingWindow(const QVX_Keybindings& keybindings, QVX_AppStateHandle<QVX_KeybindingState> stateHandle);

    void Open() { openRequested = true; }
    void Show();

private:
    void DrawGroup(const QVX_ActionGroup& group);
    void DrawAction(const QVX_ActionDescription& action);
    void DrawTriggers(const std::string& actionId);
    void DrawOrphans();
    void CollectOrphans();

    void BeginCapture(const std::string& actionId, std::optional<QVX_KeyTrigger> trigger);
    void ShowTriggerPopup();
    void AddTriggerAsk(const QVX_KeyTrigger& trigger);

    const QVX_Keybindings& keybindings;
    QVX_AppStateHandle<QVX_KeybindingState> stateHandle;

    bool openRequested = false;
    std::string filterText;
    /// Triggers whose action is not registered, one for each chord, as of the last validation.
    std::vector<QVX_KeyTrigger> orphans;

    bool captureRequested = false;
    std::string editedActionId;
    /// The trigger that gets the captured chord. Without one, a trigger is added.
    std::optional<QVX_KeyTrigger> editedTrigger;
};
