/*
 * Applies the timeline's queued requests to the scripts. Each function locks the event's weak
 * pointer first, which also keeps the script alive during the edit; those that change actions take
 * an undo snapshot before.
 */
#include "editor/timeline/TimelineEdits.h"

#include "editor/editing/Edits.h"
#include "funscript/script/Funscript.h"
#include "funscript/undo/UndoSystem.h"

#include <algorithm>

namespace TimelineEdits {

void ToggleSelection(const FunscriptActionClickedEvent& event)
{
    if (const auto script = event.script.lock()) {
        script->SelectAction(event.action);
    }
}

void Create(const FunscriptActionShouldCreateEvent& event, UndoSystem& undoSystem, float frameTime)
{
    if (const auto script = event.script.lock()) {
        // Taken before the change, so that undo has the earlier state to return to.
        undoSystem.Snapshot(UndoType::ADD_ACTION, script);
        script->AddEditAction(event.newAction, frameTime);
    }
}

void Move(const FunscriptActionShouldMoveEvent& event, UndoSystem& undoSystem)
{
    const auto script = event.script.lock();
    if (!script) {
        return;
    }
    // The opening event only takes the snapshot. The later ones take none, or each frame of the
    // drag would be its own undo step.
    if (event.moveStarted) {
        undoSystem.Snapshot(UndoType::ACTIONS_MOVED, script);
    } else if (script->Selection().size() == 1) {
        const FunscriptAction dragged = script->Selection().front();
        const FunscriptAction moved{std::max(event.newAction.at, FunscriptAction::Start), event.newAction.pos};
        // `EditAction` comes last because it changes the script, and is reached only when the
        // target differs and is free.
        if (dragged != moved && !Edits::IsTakenByAnother(script->Actions(), moved.at, dragged) &&
            script->EditAction(dragged, moved)) {
            // The next event finds the dragged action through the selection, so the moved one must
            // be selected again.
            script->SetSelected(moved, true);
        }
    }
}

void SelectTime(const FunscriptShouldSelectTimeEvent& event)
{
    if (const auto script = event.script.lock()) {
        script->SelectTime(event.startTime, event.endTime, event.clearSelection);
    }
}

} // namespace TimelineEdits
