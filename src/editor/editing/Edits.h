#pragma once

#include "funscript/script/Funscript.h"
#include "funscript/undo/UndoSystem.h"

#include <functional>
#include <memory>
#include <optional>

/// The script that an edit works on, and the moment of the video at which it is made.
struct EditTarget
{
    std::shared_ptr<Funscript> script; ///< Never null.
    UndoSystem& undoSystem;
    double playerTime;

    float Time() const { return static_cast<float>(playerTime); }
    void Snapshot(UndoType type) const { undoSystem.Snapshot(type, script); }
};

/// One step along the time axis, as the timeline's overlay measures it.
struct TimeStep
{
    /// The signed seconds from a time to the next frame or beat in the step's direction.
    std::function<float(float from)> offset;
    /// How near an action may come to its neighbour.
    float snapDistance;
};

/// The edits behind the keys and the menu. Each takes the selection or, without one, the action nearest to the current
/// time, and records one undo step before it changes anything. With nothing to work on it does nothing.
///
/// An edit that would put an action into the millisecond of another, where a funscript file keeps only one of them, is
/// refused whole: it changes nothing and records no step. So is a move that would change nothing. A pair that already
/// shares a millisecond may be moved together.
///
/// A returned time is where the player goes next; there is none when nothing was done.
namespace Edits {

/// Whether `mover` would at `time` share a millisecond with another action that it does not share one with now, so
/// that a funscript file could not hold both.
bool IsTakenByAnother(const FunscriptArray& actions, float time, FunscriptAction mover);

void Remove(const EditTarget& target);

/// Without a selection the clipboard keeps what it holds.
void Copy(const Funscript& script, FunscriptArray& clipboard);
void Cut(const EditTarget& target, FunscriptArray& clipboard);
/// Replaces what lies from the current time on by the clipboard, and gives the time of its last action.
std::optional<float> Paste(const EditTarget& target, const FunscriptArray& clipboard);
/// Pastes at the clipboard's own times. A single action replaces nothing.
void PasteExact(const EditTarget& target, const FunscriptArray& clipboard);

/// These three record their step even when the selection is too small to be reduced.
void SelectTopPoints(const EditTarget& target);
void SelectMiddlePoints(const EditTarget& target);
void SelectBottomPoints(const EditTarget& target);
/// Selects in two presses. The first stores `time` in `start`, which is negative until then; the second selects from
/// the one time to the other, whichever is earlier.
void MarkSelectionEdge(Funscript& script, float& start, float time);

/// Stops at the ends of the range.
void MovePosition(const EditTarget& target, int offset);
/// Gives the new time of the moved action that is nearest to the current time. A single action never reaches or passes
/// another; a selection stops short of its neighbours by the step's snap distance. The move stops at the start of the
/// media, unless the whole script is selected: that is how a script is fitted to a video whose beginning was cut.
std::optional<float> MoveTime(const EditTarget& target, const TimeStep& step);
/// Takes the nearest action, whatever is selected.
void MoveToCurrentTime(const EditTarget& target);

/// Ignores a selection of one or two. Without a selection, centres the nearest action between its neighbours.
void Equalize(const EditTarget& target);
/// Ignores a selection of one or two.
void Invert(const EditTarget& target);
/// Removes the two neighbours of the nearest action, whatever is selected.
void Isolate(const EditTarget& target);
/// Replays the previous stroke from the current time, and gives its end. An action within `snapDistance` of that time
/// serves as the stroke's first point.
std::optional<float> RepeatStroke(const EditTarget& target, float snapDistance);

} // namespace Edits
