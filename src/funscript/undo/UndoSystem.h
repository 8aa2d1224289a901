#pragma once

#include "funscript/undo/UndoType.h"

#include <memory>
#include <span>
#include <vector>

class Funscript;

/// One step of the application: its kind and the scripts that it touched.
struct UndoContext
{
    UndoType type;
    std::vector<std::weak_ptr<Funscript>> scripts;

    bool Touches(const Funscript& script) const;
    bool HasLiveScript() const;
};

/// The order of the steps across all scripts; the states themselves are kept by each script.
/// Record a step first, then change the scripts. Main thread only.
class UndoSystem
{
public:
    void Snapshot(UndoType type, const std::shared_ptr<Funscript>& script);
    /// Records one step for several scripts.
    void SnapshotScripts(UndoType type, std::vector<std::weak_ptr<Funscript>> scripts);

    /// Undoes the newest step that still has a script, dropping the steps above it. False when there is none.
    bool Undo();
    /// The mirror of `Undo`.
    bool Redo();

    /// The step that `Undo` would take back, or null. Valid until the stacks next change.
    const UndoContext* NewestLiveStep() const;
    /// Oldest first.
    std::span<const UndoContext> UndoStack() const { return undoStack; }
    /// In the order in which they were undone.
    std::span<const UndoContext> RedoStack() const { return redoStack; }

private:
    std::vector<UndoContext> undoStack;
    std::vector<UndoContext> redoStack;
};
