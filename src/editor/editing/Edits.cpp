/*
 * Carries out editing commands on one script. The commands that change actions typically look up
 * their subject as a copy, test the outcome against the script, take the undo snapshot and only
 * then write. That order matters: a snapshot before the tests would record steps that change
 * nothing, and one after the write would record the wrong state. Where a selection and a single
 * action need different handling, a public function picks the branch and private helpers do the
 * work.
 */
#include "editor/editing/Edits.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Edits {
namespace {

/// Funscript files count in these, so nearer actions cannot be told apart there.
constexpr float Millisecond = 0.001f;

/// A copy, which outlasts changes of the script.
std::optional<FunscriptAction> ValueOf(const FunscriptAction* action)
{
    return action ? std::optional(*action) : std::nullopt;
}

std::optional<FunscriptAction> Nearest(const EditTarget& target)
{
    return ValueOf(target.script->Actions().GetClosestAction(target.Time()));
}

/// A move in time that would change the order of the actions.
bool PassesAnother(const FunscriptArray& actions, FunscriptAction mover, float time)
{
    // The mover itself stands at one end of the interval and accounts for one action, so a second
    // one means that the move would pass or reach another.
    return actions.Interval(std::min(mover.at, time), std::max(mover.at, time)).size() > 1;
}

// Looks only in the direction of travel, so a neighbour that is being left behind does not block.
// With a snap distance of 0.02, a move from 1.00 to 1.04 is blocked by an action at 1.05, but not
// by one at 1.03, which is for `PassesAnother` to find.
bool IsInTheWay(const FunscriptArray& actions, FunscriptAction mover, float time, float snapDistance)
{
    const FunscriptAction* other = actions.GetClosestAction(time, snapDistance);
    return other && *other != mover && (time > mover.at ? time <= other->at : other->at <= time);
}

/// An export leaves out what lies before the start, if only by a rounding error.
float StopAtStart(float time, float offset)
{
    // An action at 0.5 with an offset of -0.8 gets -0.5 and lands on 0. One that already lies
    // before the start may not go further back, but may still move forward.
    return std::max(offset, -std::max(time, 0.f));
}

/// Whether `written` can take the place of `replaced` with each of its `count` actions in a millisecond of its own.
/// A far shift can round two times into one, and the array then holds fewer.
bool KeepsApart(const Funscript& script, const FunscriptArray& written, size_t count,
                const FunscriptArray& replaced = {})
{
    return written.size() == count && !script.Actions().Crowds(written, replaced);
}

// Works on a copy, so that the selection and its moved form can be compared before anything in the
// script changes.
FunscriptArray Shifted(const FunscriptArray& actions, float offset)
{
    FunscriptArray shifted = actions;
    shifted.Rewrite([offset](std::span<FunscriptAction> all) {
        for (FunscriptAction& action : all) {
            action.at += offset;
        }
    });
    return shifted;
}

std::optional<float> MoveSelectionTime(const EditTarget& target, const TimeStep& step)
{
    Funscript& script = *target.script;
    // The step is measured once, at the earliest selected action, and that one offset then applies
    // to the whole selection, which keeps its inner spacing.
    const float first = script.Selection().front().at;
    const float wanted = step.offset(first);
    const float offset = script.IsAllSelected() ? wanted : StopAtStart(first, wanted);
    // The limited shift serves the checks here. The script is later given the offset and the same
    // snap distance, so both calls must receive the same values.
    const float shift = script.LimitTimeOffset(offset, step.snapDistance);
    // A selection with gaps has the actions that stay between its own.
    const FunscriptArray& selection = script.Selection();
    if (shift == 0.f || script.Actions().CrowdsAnew(selection, Shifted(selection, shift))) {
        return std::nullopt;
    }
    target.Snapshot(UndoType::ACTIONS_MOVED);
    script.MoveSelectionTime(offset, step.snapDistance);

    // Looked up after the move, so that the player gets the new time and not the one that the
    // action has left.
    const FunscriptAction* nearest = script.Selection().GetClosestAction(target.Time());
    return nearest ? std::optional(nearest->at) : std::nullopt;
}

std::optional<float> MoveNearestTime(const EditTarget& target, const TimeStep& step)
{
    const auto mover = Nearest(target);
    if (!mover) {
        return std::nullopt;
    }
    const FunscriptArray& actions = target.script->Actions();
    const float time = mover->at + StopAtStart(mover->at, step.offset(mover->at));
    // Refuses, in this order, a move that goes nowhere, one that changes the order, one that ends
    // too near the next action, and one into an occupied millisecond. An action at 0 that steps
    // backward falls under the first, because its offset was cut to 0.
    if (time == mover->at || PassesAnother(actions, *mover, time) ||
        IsInTheWay(actions, *mover, time, step.snapDistance) || IsTakenByAnother(actions, time, *mover)) {
        return std::nullopt;
    }
    target.Snapshot(UndoType::ACTIONS_MOVED);
    target.script->EditAction(*mover, {time, mover->pos});
    return time;
}

// Borrows the script's selection to reuse its equalizing, and leaves it empty. It must therefore
// run only when nothing is selected, as `Equalize` ensures; otherwise the user's selection would
// be lost.
void EqualizeNearest(const EditTarget& target)
{
    Funscript& script = *target.script;
    const auto middle = Nearest(target);
    const auto previous = middle ? ValueOf(script.GetPreviousActionBehind(middle->at)) : std::nullopt;
    const auto next = middle ? ValueOf(script.GetNextActionAhead(middle->at)) : std::nullopt;
    if (!previous || !next) {
        // Without three actions to space, the step is recorded all the same.
        target.Snapshot(UndoType::EQUALIZE);
        return;
    }
    const FunscriptArray three{*previous, *middle, *next};
    script.SetSelection(three);
    const bool spaces = script.CanEqualizeSelection();
    // Cleared again before the snapshot, so that the undo step is taken while the script has no
    // selection, just as on entry.
    script.ClearSelection();
    if (spaces) {
        target.Snapshot(UndoType::EQUALIZE);
        script.SetSelection(three);
        script.EqualizeSelection();
        script.ClearSelection();
    }
}

void InvertNearest(const EditTarget& target)
{
    if (const auto nearest = Nearest(target)) {
        target.Snapshot(UndoType::INVERT);
        target.script->EditAction(*nearest, {nearest->at, FunscriptAction::MaxPosition - nearest->pos});
    }
}

} // namespace

bool IsTakenByAnother(const FunscriptArray& actions, float time, FunscriptAction mover)
{
    // Treats the move as swapping an array of one action for another, so the mover's present place
    // does not count against it.
    return actions.CrowdsAnew({mover}, {{time, mover.pos}});
}

void Remove(const EditTarget& target)
{
    if (target.script->HasSelection()) {
        target.Snapshot(UndoType::REMOVE_SELECTION);
        target.script->RemoveSelectedActions();
    } else if (const auto nearest = Nearest(target)) {
        target.Snapshot(UndoType::REMOVE_ACTION);
        target.script->RemoveAction(*nearest);
    }
}

void Copy(const Funscript& script, FunscriptArray& clipboard)
{
    if (script.HasSelection()) {
        clipboard = script.Selection();
    }
}

void Cut(const EditTarget& target, FunscriptArray& clipboard)
{
    if (target.script->HasSelection()) {
        // The copy has to come first, because removing the actions takes the selection with them.
        Copy(*target.script, clipboard);
        target.Snapshot(UndoType::CUT_SELECTION);
        target.script->RemoveSelectedActions();
    }
}

std::optional<float> Paste(const EditTarget& target, const FunscriptArray& clipboard)
{
    // Half a millisecond on both sides also catches actions that rounding has put just outside the
    // pasted stretch.
    constexpr float Margin = Millisecond / 2.f;
    if (clipboard.empty()) {
        return std::nullopt;
    }
    const float start = target.Time();
    const float length = clipboard.back().at - clipboard.front().at;
    // A clipboard with actions at 2.0 and 2.5, pasted at 10.0, has the offset 8.0. It clears
    // 9.9995 to 10.5005, lands on 10.0 and 10.5, and returns 10.5.
    const float offset = start - clipboard.front().at;
    FunscriptArray pasted = clipboard;
    pasted.Rewrite([offset](std::span<FunscriptAction> actions) {
        for (FunscriptAction& action : actions) {
            action = {action.at + offset, action.pos};
        }
    });
    const float from = start - Margin;
    const float to = length + Margin + start;
    // The actions about to be removed are passed along, so that they do not count as being in the
    // way. The interval must be the same as in the removal below.
    if (!KeepsApart(*target.script, pasted, clipboard.size(), target.script->GetActionsInInterval(from, to))) {
        return std::nullopt;
    }

    target.Snapshot(UndoType::PASTE_SELECTION);
    target.script->RemoveActionsInInterval(from, to);
    target.script->AddMultipleActions(pasted);
    return offset + clipboard.back().at;
}

void PasteExact(const EditTarget& target, const FunscriptArray& clipboard)
{
    if (clipboard.empty()) {
        return;
    }
    // For a single action nothing is exempt from the test below, so pasting it into an occupied
    // millisecond is refused instead of overwriting what is there.
    const bool replaces = clipboard.size() > 1;
    const FunscriptArray replaced =
        replaces ? target.script->GetActionsInInterval(clipboard.front().at, clipboard.back().at) : FunscriptArray{};
    if (!KeepsApart(*target.script, clipboard, clipboard.size(), replaced)) {
        return;
    }
    target.Snapshot(UndoType::PASTE_SELECTION);
    if (replaces) {
        target.script->RemoveActionsInInterval(clipboard.front().at, clipboard.back().at);
    }
    target.script->AddMultipleActions(clipboard);
}

void SelectTopPoints(const EditTarget& target)
{
    target.Snapshot(UndoType::TOP_POINTS);
    target.script->SelectTopActions();
}

void SelectMiddlePoints(const EditTarget& target)
{
    target.Snapshot(UndoType::MID_POINTS);
    target.script->SelectMidActions();
}

void SelectBottomPoints(const EditTarget& target)
{
    target.Snapshot(UndoType::BOTTOM_POINTS);
    target.script->SelectBottomActions();
}

// With `start` at -1, a press at 5.0 stores 5.0. A second press at 3.0 selects 3.0 to 5.0 and sets
// `start` back to -1, ready for the next pair. Zero is a valid first edge, since only negative
// values mean that none is stored.
void MarkSelectionEdge(Funscript& script, float& start, float time)
{
    if (start < 0.f) {
        start = time;
        return;
    }
    script.SelectTime(std::min(start, time), std::max(start, time));
    start = -1.f;
}

void MovePosition(const EditTarget& target, int offset)
{
    // An action at the end of the range that is pushed further outward does not count as moving,
    // so repeating the key there adds no empty undo steps.
    const auto moves = [offset](FunscriptAction action) {
        return FunscriptAction::ClampPosition(action.pos + offset) != action.pos;
    };
    if (target.script->HasSelection()) {
        // One action that can still move is enough for the edit to go ahead, even if the others
        // are already at the limit.
        if (!std::ranges::any_of(target.script->Selection(), moves)) {
            return;
        }
        target.Snapshot(UndoType::ACTIONS_MOVED);
        target.script->MoveSelectionPosition(offset);
        return;
    }
    const auto nearest = Nearest(target);
    if (!nearest) {
        return;
    }
    if (!moves(*nearest)) {
        return;
    }
    target.Snapshot(UndoType::ACTIONS_MOVED);
    target.script->EditAction(*nearest, {nearest->at, nearest->pos + offset});
}

std::optional<float> MoveTime(const EditTarget& target, const TimeStep& step)
{
    return target.script->HasSelection() ? MoveSelectionTime(target, step) : MoveNearestTime(target, step);
}

void MoveToCurrentTime(const EditTarget& target)
{
    const auto nearest = Nearest(target);
    // No test for passing another action is needed here: one that lay between the nearest action
    // and the current time would itself be nearer.
    if (nearest && nearest->at != target.Time() &&
        !IsTakenByAnother(target.script->Actions(), target.Time(), *nearest)) {
        target.Snapshot(UndoType::MOVE_TO_CURRENT_POSITION);
        target.script->EditAction(*nearest, {target.Time(), nearest->pos});
    }
}

void Equalize(const EditTarget& target)
{
    if (!target.script->HasSelection()) {
        EqualizeNearest(target);
    } else if (target.script->CanEqualizeSelection()) {
        target.Snapshot(UndoType::EQUALIZE);
        target.script->EqualizeSelection();
    }
}

void Invert(const EditTarget& target)
{
    if (!target.script->HasSelection()) {
        InvertNearest(target);
    } else if (target.script->Selection().size() >= Funscript::MinShapedSelection) {
        target.Snapshot(UndoType::INVERT);
        target.script->InvertSelection();
    }
}

void Isolate(const EditTarget& target)
{
    const auto kept = Nearest(target);
    if (!kept) {
        return;
    }
    Funscript& script = *target.script;
    target.Snapshot(UndoType::ISOLATE);
    // Both neighbours are looked up and copied before the loop removes the first, so the removal
    // cannot disturb the second lookup. Searching from a millisecond to either side keeps the kept
    // action itself out of the results.
    for (const auto neighbour : {ValueOf(script.GetPreviousActionBehind(kept->at - Millisecond)),
                                 ValueOf(script.GetNextActionAhead(kept->at + Millisecond))}) {
        if (neighbour) {
            script.RemoveAction(*neighbour);
        }
    }
}

std::optional<float> RepeatStroke(const EditTarget& target, float snapDistance)
{
    std::vector<FunscriptAction> stroke = target.script->GetLastStroke(target.Time());
    if (stroke.size() < 2) {
        return std::nullopt;
    }
    // The stroke is turned round so that its front becomes the point that is placed at the current
    // time.
    std::ranges::reverse(stroke);
    // A stroke from 3.0 to 3.4, repeated at 5.0, has the offset 2.0 and ends at 5.4. The sum is
    // formed in double precision and rounded once for each action.
    const double offset = target.playerTime - stroke.front().at;
    for (FunscriptAction& action : stroke) {
        action.at = static_cast<float>(action.at + offset);
    }
    if (target.script->Actions().GetClosestAction(target.Time(), snapDistance)) {
        // At least two points were required above, so one remains and `back()` stays valid.
        stroke.erase(stroke.begin());
    }
    // The end and the count are read before the vector is moved from. The count then shows whether
    // the array has merged two points whose times became equal.
    const float end = stroke.back().at;
    const size_t count = stroke.size();
    const FunscriptArray copy(std::move(stroke));
    // Nothing is replaced here, so a point that meets an existing action's millisecond stops the
    // whole repeat.
    if (!KeepsApart(*target.script, copy, count)) {
        return std::nullopt;
    }

    target.Snapshot(UndoType::REPEAT_STROKE);
    target.script->AddMultipleActions(copy);
    return end;
}

} // namespace Edits
