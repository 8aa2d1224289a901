/*
 * Exchanges a script's live state with the top of one stack and saves the replaced state on the
 * other, so a snapshot has to be taken before the edit it is meant to undo.
 */
#include "funscript/undo/FunscriptUndoSystem.h"

#include "funscript/script/Funscript.h"

void FunscriptUndoSystem::Snapshot(UndoType type)
{
    undoStack.Push(script.actions, script.selection, type);
    redoStack.Clear();
}

bool FunscriptUndoSystem::Restore(SnapshotStack& source, SnapshotStack& replaced)
{
    if (source.Empty()) {
        return false;
    }
    FunscriptSnapshot snapshot = source.Pop();
    // Must come before the assignments below overwrite the live state. The type goes along, so the
    // step keeps it in both directions.
    replaced.Push(script.actions, script.selection, snapshot.type);
    script.actions = std::move(snapshot.actions);
    script.selection = std::move(snapshot.selection);
    script.NotifyActionsChanged();
    return true;
}
