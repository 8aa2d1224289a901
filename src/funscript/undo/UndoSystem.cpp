/*
 * Keeps the order of edits across scripts, while the states themselves lie in each script's own
 * history. A snapshot adds to both, and undo or redo moves a step to the other stack while each
 * script still alive does the same with its own snapshot. The two levels stay in step only if
 * snapshots are taken through here.
 */
#include "funscript/undo/UndoSystem.h"

#include "funscript/script/Funscript.h"

#include <algorithm>
#include <functional>

namespace {

using Restore = bool (FunscriptUndoSystem::*)();

bool RestoreScripts(const UndoContext& step, Restore restore)
{
    bool restored = false;
    for (const auto& reference : step.scripts) {
        if (const auto script = reference.lock()) {
            // `|=` does not short-circuit, so every script is restored even after one has
            // succeeded.
            restored |= (script->History().*restore)();
        }
    }
    return restored;
}

/// Steps that restore nothing are dropped, except for the very last, which changes stacks all the same.
bool MoveStep(std::vector<UndoContext>& from, std::vector<UndoContext>& to, Restore restore)
{
    // With a live step below a dead one, the dead step is dropped and the live one restored in the
    // same call.
    while (!from.empty()) {
        UndoContext step = std::move(from.back());
        from.pop_back();
        const bool restored = RestoreScripts(step, restore);
        if (restored || from.empty()) {
            to.push_back(std::move(step));
            return restored;
        }
    }
    return false;
}

} // namespace

bool UndoContext::Touches(const Funscript& script) const
{
    // An expired reference locks to null, which never equals the address of a script.
    return std::ranges::any_of(scripts, [&](const auto& reference) { return reference.lock().get() == &script; });
}

bool UndoContext::HasLiveScript() const
{
    return std::ranges::any_of(scripts, [](const auto& reference) { return !reference.expired(); });
}

void UndoSystem::Snapshot(UndoType type, const std::shared_ptr<Funscript>& script)
{
    SnapshotScripts(type, {script});
}

void UndoSystem::SnapshotScripts(UndoType type, std::vector<std::weak_ptr<Funscript>> scripts)
{
    // The scripts must be visited before the list is moved into the step.
    for (const auto& reference : scripts) {
        if (const auto script = reference.lock()) {
            script->History().Snapshot(type);
        }
    }
    undoStack.push_back({type, std::move(scripts)});
    redoStack.clear();
}

bool UndoSystem::Undo()
{
    return MoveStep(undoStack, redoStack, &FunscriptUndoSystem::Undo);
}

bool UndoSystem::Redo()
{
    return MoveStep(redoStack, undoStack, &FunscriptUndoSystem::Redo);
}

const UndoContext* UndoSystem::NewestLiveStep() const
{
    // Searches from the newest step back. The pointer returned is into `undoStack`, so it holds
    // only until that stack changes.
    const auto step = std::find_if(undoStack.rbegin(), undoStack.rend(), std::mem_fn(&UndoContext::HasLiveScript));
    return step != undoStack.rend() ? &*step : nullptr;
}
