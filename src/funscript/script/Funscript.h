#pragma once

#include "funscript/script/EditTime.h"
#include "funscript/script/FunscriptArray.h"
#include "funscript/undo/FunscriptUndoSystem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One script: its actions, the selected subset of them, and the file that it is exported to. Main thread only.
///
/// Operations only set flags, which `Update` turns into events once a frame. None of them records an undo step: the
/// caller does that first, through `UndoSystem`. Whatever changes the actions counts as an unsaved edit and drops from
/// the selection what is no longer an action.
class Funscript : public std::enable_shared_from_this<Funscript>
{
public:
    /// The fewest selected actions that equalizing and the top, mid and bottom selections work on.
    static constexpr size_t MinShapedSelection = 3;

    Funscript() = default;
    /// A script as it was read from a file: without unsaved edits.
    explicit Funscript(FunscriptArray storedActions, std::string storedPath = {}, std::string storedTitle = {});
    Funscript(const Funscript&) = delete;
    Funscript& operator=(const Funscript&) = delete;

    // Identity and bookkeeping

    /// The script's file, relative to the folder of the project file. May be empty.
    const std::string& CurrentPath() const { return currentPath; }
    const std::string& Title() const { return title; }
    /// Sets the path and takes the title from it. Raises `FunscriptNameChangedEvent` if there was a title before.
    void SetPath(const std::filesystem::path& relativePath);

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable) { enabled = enable; }

    bool HasUnsavedEdits() const { return editTime.has_value(); }
    /// The time of the first edit since the script was last saved, or exported by a project that has no file yet.
    std::optional<EditTime> UnsavedSince() const { return editTime; }
    void ClearUnsavedEdits() { editTime.reset(); }
    /// Grows with every change of the actions, at once, so that what is derived from them can be cached.
    uint64_t Revision() const { return revision; }
    /// The selection is as it was for as long as neither this nor `Revision` has grown.
    uint64_t SelectionRevision() const { return selectionRevision; }

    FunscriptUndoSystem& History() { return undoSystem; }
    const FunscriptUndoSystem& History() const { return undoSystem; }

    /// Raises the events for what changed since the last call.
    void Update();

    // Queries

    const FunscriptArray& Actions() const { return actions; }
    const FunscriptAction* GetAction(FunscriptAction action) const { return actions.Find(action); }
    /// The first action after `time`.
    const FunscriptAction* GetNextActionAhead(float time) const;
    /// The last action before `time`.
    const FunscriptAction* GetPreviousActionBehind(float time) const;
    /// The actions with `from` <= at <= `to`.
    FunscriptArray GetActionsInInterval(float from, float to) const;
    /// The position on the straight line between two actions. Outside the script, even before its first action, the
    /// last action's position; 0 without actions.
    float GetPositionAtTime(float time) const;
    /// The position on the smooth curve through the actions, clamped to 0..100.
    float GetSplinePositionAtTime(float time) const;
    /// The stroke before the one that ends at the action nearest to `time`, latest action first. Empty without one.
    std::vector<FunscriptAction> GetLastStroke(float time) const;

    // Edits
    // An action that lands exactly on another's time is dropped. The two that add one place it at the start of the
    // media when its time lies before that.

    /// Adds the action unless another one holds its millisecond.
    void AddAction(FunscriptAction action);
    /// Replaces the action that `FunscriptArray::GetClosestAction` finds within `maxDistance`, or else adds one; does
    /// neither when the action would share a millisecond with another that the replaced one did not share it with.
    void AddEditAction(FunscriptAction action, float maxDistance);
    /// Linear in the sizes of both arrays: to be preferred to a loop over `AddAction`.
    void AddMultipleActions(const FunscriptArray& added);
    /// Gives `oldAction` the time and position of `newAction`. False, with nothing changed, when there is no such
    /// action or another one has the new time.
    bool EditAction(FunscriptAction oldAction, FunscriptAction newAction);
    void RemoveAction(FunscriptAction action);
    /// Removes the actions with `from` <= at <= `to`.
    void RemoveActionsInInterval(float from, float to);
    void SetActions(FunscriptArray replacement);

    void RemoveSelectedActions();
    /// Spaces the selected actions evenly between the first and the last of them, when `CanEqualizeSelection`.
    void EqualizeSelection();
    /// False when fewer than three are selected, or when spacing them would put one in another's millisecond.
    bool CanEqualizeSelection() const;
    void InvertSelection();
    void MoveSelectionPosition(int offset);
    /// Shifts the selection in time, but no nearer than `minGap` to the action before or after it, and never against
    /// the sign of `offset`.
    void MoveSelectionTime(float offset, float minGap);
    /// How far `MoveSelectionTime` would go: 0 when a neighbour leaves no room. Needs a selection.
    float LimitTimeOffset(float offset, float minGap) const;
    /// Stretches each stroke of the selection by `amount` at both ends, and empties the selection without an event.
    void RangeExtendSelection(int amount);

    // Selection
    // None of these is an edit, and an action that the script does not hold is ignored.

    const FunscriptArray& Selection() const { return selection; }
    bool HasSelection() const { return !selection.empty(); }
    bool IsAllSelected() const { return selection.size() == actions.size(); }
    bool IsSelected(FunscriptAction action) const { return selection.Contains(action); }

    /// Toggles the action's selection.
    void SelectAction(FunscriptAction action);
    void SetSelected(FunscriptAction action, bool selected);
    void SetSelection(FunscriptArray selected);
    void SelectAll();
    /// Empties the selection without raising an event.
    void ClearSelection();
    /// Selects the actions with `from` <= at <= `to`. Unless `clear`, toggles them and keeps the rest of the selection.
    void SelectTime(float from, float to, bool clear = true);
    /// Reduces the selection to its peaks.
    void SelectTopActions();
    /// Reduces the selection to what is neither peak nor valley.
    void SelectMidActions();
    /// Reduces the selection to its valleys.
    void SelectBottomActions();

private:
    friend class FunscriptUndoSystem;

    void NotifyActionsChanged();
    void MarkSelectionChange();
    void ClearInvalidSelection();
    /// Takes the selected actions out, lets `change` rewrite them and puts them back, still selected.
    template <typename Change>
    void RewriteSelected(Change&& change);

    FunscriptArray actions;
    FunscriptArray selection;
    std::string currentPath;
    std::string title;
    bool enabled = true;

    bool actionsChanged = true;
    bool selectionChanged = false;
    std::optional<EditTime> editTime;
    uint64_t revision = 0;
    uint64_t selectionRevision = 0;

    FunscriptUndoSystem undoSystem{*this};
    mutable int32_t splineCache = 0;
};
