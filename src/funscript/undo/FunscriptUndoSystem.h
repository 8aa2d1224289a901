#pragma once

#include "funscript/undo/SnapshotStack.h"

class Funscript;

/// The undo and redo stacks of one script, without a limit. `UndoSystem` drives them; others only read them.
class FunscriptUndoSystem
{
public:
    explicit FunscriptUndoSystem(Funscript& owner) : script(owner) {}

    const SnapshotStack& UndoStack() const { return undoStack; }
    const SnapshotStack& RedoStack() const { return redoStack; }

    /// Records the script's actions and selection, and forgets what could be redone.
    void Snapshot(UndoType type);
    /// False when there is nothing to undo. Counts as an edit, but raises no selection event.
    bool Undo() { return Restore(undoStack, redoStack); }
    /// The mirror of `Undo`.
    bool Redo() { return Restore(redoStack, undoStack); }

private:
    bool Restore(SnapshotStack& source, SnapshotStack& replaced);

    Funscript& script;
    SnapshotStack undoStack;
    SnapshotStack redoStack;
};
