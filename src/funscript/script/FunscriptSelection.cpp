// The operations of `Funscript` that choose a selection or work on one.

#include "funscript/script/Funscript.h"
#include "funscript/script/Strokes.h"

#include <algorithm>

namespace {

void SpaceEvenly(std::span<FunscriptAction> selected)
{
    const float first = selected.front().at;
    const float step = (selected.back().at - first) / static_cast<float>(selected.size() - 1);
    for (size_t i = 1; i + 1 < selected.size(); ++i) {
        selected[i].at = first + static_cast<float>(i) * step;
    }
}

} // namespace

void Funscript::SelectAction(FunscriptAction action)
{
    SetSelected(action, !IsSelected(action));
}

void Funscript::SetSelected(FunscriptAction action, bool selected)
{
    // What goes into the selection is the script's own action, not the caller's argument. An
    // action the script lacks changes nothing.
    const FunscriptAction* own = GetAction(action);
    if (!own) {
        return;
    }
    if (selected) {
        selection.Insert(*own);
    } else {
        selection.Erase(*own);
    }
    MarkSelectionChange();
}

void Funscript::SetSelection(FunscriptArray selected)
{
    selection = std::move(selected);
    // Keeps the selection a subset of `actions`. Without this, `RewriteSelected` would merge
    // foreign actions into the script.
    selection.Intersect(actions);
    MarkSelectionChange();
}

void Funscript::SelectAll()
{
    selection = actions;
    MarkSelectionChange();
}

// Raises the revision but leaves `selectionChanged` as it was, unlike `MarkSelectionChange`.
void Funscript::ClearSelection()
{
    selection.Clear();
    ++selectionRevision;
}

void Funscript::SelectTime(float from, float to, bool clear)
{
    if (clear) {
        selection.Clear();
    }
    // Toggles the interval: with actions at 1, 2 and 3 and only 2 selected, 1 to 3 leaves 1 and 3
    // selected. The subtraction must come before the erasure, which forgets what was selected.
    // After `clear` the whole interval is selected.
    FunscriptArray newlySelected = GetActionsInInterval(from, to);
    newlySelected.Subtract(selection);
    selection.EraseInterval(from, to);
    selection.Merge(newlySelected);
    MarkSelectionChange();
}

void Funscript::SelectTopActions()
{
    if (selection.size() >= MinShapedSelection) {
        selection = Strokes::Tops(selection);
        MarkSelectionChange();
    }
}

void Funscript::SelectMidActions()
{
    if (selection.size() >= MinShapedSelection) {
        selection = Strokes::Mids(selection);
        MarkSelectionChange();
    }
}

void Funscript::SelectBottomActions()
{
    if (selection.size() >= MinShapedSelection) {
        selection = Strokes::Bottoms(selection);
        MarkSelectionChange();
    }
}

// Applies `change` to the selected actions in the script and keeps the selection in step with the
// result. It does not call `MarkSelectionChange`; callers that need it do so themselves.
template <typename Change>
void Funscript::RewriteSelected(Change&& change)
{
    if (IsAllSelected()) {
        actions.Rewrite(change);
        selection = actions;
    } else {
        // The selected actions leave the script first, so that they cannot collide with their own
        // old places. `Merge` then fills only free times: an action moved onto the time of an
        // unselected one is lost, and `Intersect` takes it out of the selection unless the script
        // holds its equal.
        actions.Subtract(selection);
        selection.Rewrite(change);
        actions.Merge(selection);
        selection.Intersect(actions);
    }
    NotifyActionsChanged();
}

void Funscript::RemoveSelectedActions()
{
    // The selection is the list of what to erase, so it can be cleared only afterwards.
    actions.Subtract(selection);
    selection.Clear();
    NotifyActionsChanged();
    MarkSelectionChange();
}

bool Funscript::CanEqualizeSelection() const
{
    if (selection.size() < MinShapedSelection) {
        return false;
    }
    // Tries the spacing on a copy, and refuses it if an action would newly share a millisecond
    // with another.
    FunscriptArray equalized = selection;
    equalized.Rewrite(SpaceEvenly);
    return !actions.CrowdsAnew(selection, equalized);
}

void Funscript::EqualizeSelection()
{
    if (CanEqualizeSelection()) {
        RewriteSelected(SpaceEvenly);
        MarkSelectionChange();
    }
}

void Funscript::InvertSelection()
{
    if (!HasSelection()) {
        return;
    }
    RewriteSelected([](std::span<FunscriptAction> selected) {
        for (FunscriptAction& action : selected) {
            action.pos = FunscriptAction::ClampPosition(FunscriptAction::MaxPosition - action.pos);
        }
    });
    MarkSelectionChange();
}

void Funscript::MoveSelectionPosition(int offset)
{
    if (!HasSelection()) {
        return;
    }
    selectionChanged |= IsAllSelected();
    RewriteSelected([offset](std::span<FunscriptAction> selected) {
        for (FunscriptAction& action : selected) {
            // Clamping can flatten a shape for good: 95 and 98 raised by 10 both become 100, and
            // lowering them again gives 90 twice.
            action.pos = FunscriptAction::ClampPosition(action.pos + offset);
        }
    });
}

void Funscript::MoveSelectionTime(float offset, float minGap)
{
    if (!HasSelection()) {
        return;
    }
    selectionChanged |= IsAllSelected();
    // The capture fixes one shift before any time changes, so the distances within the selection
    // stay the same.
    RewriteSelected([shift = LimitTimeOffset(offset, minGap)](std::span<FunscriptAction> selected) {
        for (FunscriptAction& action : selected) {
            action.at += shift;
        }
    });
}

// Shortens the offset so that the selection stops `minGap` short of the nearest action beyond the
// end it moves towards. With the last selected action at 5, the next at 5.3 and a gap of 0.1, an
// offset of 1 becomes 0.2. Unselected actions between selected ones set no limit. The selection
// must not be empty.
float Funscript::LimitTimeOffset(float offset, float minGap) const
{
    // A block that already lies nearer than the gap stays where it is rather than go the other way.
    if (offset > 0.f) {
        const float last = selection.back().at;
        const FunscriptAction* next = GetNextActionAhead(last);
        return next ? std::clamp(next->at - minGap - last, 0.f, offset) : offset;
    }
    const float first = selection.front().at;
    const FunscriptAction* previous = GetPreviousActionBehind(first);
    return previous ? std::clamp(previous->at + minGap - first, offset, 0.f) : offset;
}

void Funscript::RangeExtendSelection(int amount)
{
    if (!HasSelection()) {
        return;
    }
    // Only positions change here, so every action finds its time free when it is merged back.
    RewriteSelected([amount](std::span<FunscriptAction> selected) { Strokes::Stretch(selected, amount); });
    ClearSelection();
}

// The flag folds several changes into one, while the revision differs after each call.
void Funscript::MarkSelectionChange()
{
    selectionChanged = true;
    ++selectionRevision;
}
