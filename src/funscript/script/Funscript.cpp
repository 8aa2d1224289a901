/*
 * Edits one script's actions and answers questions about them by time. Edits go through the sorted
 * `FunscriptArray`, then `NotifyActionsChanged` raises the revision and marks the script as
 * edited, and `ClearInvalidSelection` follows wherever an action may have vanished or changed.
 * Events wait for `Update`, so several edits between two calls lead to one event of each kind.
 */
#include "funscript/script/Funscript.h"

#include "funscript/script/FunscriptEvents.h"
#include "funscript/script/FunscriptSpline.h"
#include "funscript/script/Strokes.h"

#include <algorithm>
#include <cmath>
#include <utility>

Funscript::Funscript(FunscriptArray storedActions, std::string storedPath, std::string storedTitle)
    : actions(std::move(storedActions)), currentPath(std::move(storedPath)), title(std::move(storedTitle))
{}

void Funscript::SetPath(const std::filesystem::path& relativePath)
{
    if (!title.empty()) {
        // Enqueued before the title is overwritten, since the event carries the old one. A script
        // that gets its first title raises none.
        QVX_EventBus::Enqueue<FunscriptNameChangedEvent>(weak_from_this(), title);
    }
    currentPath = relativePath.string();
    // Only the last extension goes: "scene.roll.funscript" gives the title "scene.roll".
    title = relativePath.stem().string();
}

void Funscript::Update()
{
    if (std::exchange(actionsChanged, false)) {
        QVX_EventBus::Enqueue<FunscriptActionsChangedEvent>(weak_from_this());
    }
    if (std::exchange(selectionChanged, false)) {
        QVX_EventBus::Enqueue<FunscriptSelectionChangedEvent>(weak_from_this());
    }
}

const FunscriptAction* Funscript::GetNextActionAhead(float time) const
{
    const auto next = actions.UpperBound(time);
    return next != actions.end() ? &*next : nullptr;
}

const FunscriptAction* Funscript::GetPreviousActionBehind(float time) const
{
    const auto next = actions.LowerBound(time);
    return next != actions.begin() ? &next[-1] : nullptr;
}

FunscriptArray Funscript::GetActionsInInterval(float from, float to) const
{
    const auto interval = actions.Interval(from, to);
    return FunscriptArray(std::vector(interval.begin(), interval.end()));
}

float Funscript::GetPositionAtTime(float time) const
{
    if (actions.empty()) {
        return 0.f;
    }
    const auto next = actions.LowerBound(time);
    // With an exact hit handled here, `time` lies strictly between two actions further down, so
    // the division there cannot be by zero.
    if (next != actions.end() && next->at == time) {
        return next->pos;
    }
    if (next == actions.begin() || next == actions.end()) {
        return actions.back().pos;
    }
    const FunscriptAction previous = next[-1];
    // For actions at 1 s with position 0 and 3 s with position 100, a time of 1.5 s gives a
    // progress of 0.25 and the position 25.
    const float progress = (time - previous.at) / (next->at - previous.at);
    return progress * static_cast<float>(next->pos - previous.pos) + static_cast<float>(previous.pos);
}

float Funscript::GetSplinePositionAtTime(float time) const
{
    constexpr float Top = FunscriptAction::MaxPosition;
    return std::clamp(Top * FunscriptSpline::Sample(splineCache, actions, time), 0.f, Top);
}

std::vector<FunscriptAction> Funscript::GetLastStroke(float time) const
{
    return Strokes::Previous(actions, time);
}

void Funscript::AddAction(FunscriptAction action)
{
    // Clamped before the check, so that the time tested is the time inserted.
    action.at = std::max(action.at, FunscriptAction::Start);
    if (!actions.Crowds(FunscriptArray{action})) {
        actions.Insert(action);
    }
    NotifyActionsChanged();
}

void Funscript::AddEditAction(FunscriptAction action, float maxDistance)
{
    action.at = std::max(action.at, FunscriptAction::Start);
    const FunscriptAction* replaced = actions.GetClosestAction(action.at, maxDistance);
    // Of two actions equally near, the one replaced can leave the other in the new action's millisecond.
    const bool crowds = replaced ? actions.CrowdsAnew({*replaced}, {action}) : actions.Crowds({action});
    if (!crowds) {
        if (replaced) {
            actions.Replace(*replaced, action);
        } else {
            actions.Insert(action);
        }
    }
    NotifyActionsChanged();
    ClearInvalidSelection();
}

void Funscript::AddMultipleActions(const FunscriptArray& added)
{
    // No existing action is removed by a merge, so the selection needs no check afterwards.
    actions.Merge(added);
    NotifyActionsChanged();
}

bool Funscript::EditAction(FunscriptAction oldAction, FunscriptAction newAction)
{
    const FunscriptAction* edited = actions.Find(oldAction);
    if (!edited) {
        return false;
    }
    // `Find` ignores flags and tag, so they are taken from the stored action rather than from what
    // the caller passed.
    newAction.flags = edited->flags;
    newAction.tag = edited->tag;
    // Refuses a time that another action holds or that is not finite, and then leaves the array as
    // it was.
    if (!actions.Replace(oldAction, newAction)) {
        return false;
    }
    NotifyActionsChanged();
    ClearInvalidSelection();
    return true;
}

void Funscript::RemoveAction(FunscriptAction action)
{
    if (actions.Erase(action)) {
        NotifyActionsChanged();
        ClearInvalidSelection();
    }
}

void Funscript::RemoveActionsInInterval(float from, float to)
{
    actions.EraseInterval(from, to);
    NotifyActionsChanged();
    ClearInvalidSelection();
}

void Funscript::SetActions(FunscriptArray replacement)
{
    actions = std::move(replacement);
    NotifyActionsChanged();
    // Selected actions survive if the replacement holds one with the same time and position.
    ClearInvalidSelection();
}

void Funscript::NotifyActionsChanged()
{
    actionsChanged = true;
    ++revision;
    // Later edits keep the time of the first one until `ClearUnsavedEdits` resets it.
    if (!editTime) {
        editTime = EditTimeNow();
    }
}

void Funscript::ClearInvalidSelection()
{
    const size_t countBefore = selection.size();
    // Intersecting can only remove, so comparing the sizes is enough to detect a change. The flag
    // is combined with its old value to keep a change that `Update` has yet to report.
    selection.Intersect(actions);
    selectionChanged |= selection.size() != countBefore;
}
