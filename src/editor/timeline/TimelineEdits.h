#pragma once

#include "editor/timeline/TimelineEvents.h"

class UndoSystem;

/// Carries out the timeline's requests on their scripts. Each does nothing when its script is gone.
namespace TimelineEdits {

void ToggleSelection(const FunscriptActionClickedEvent& event);

/// One undo step. An action within `frameTime` of the new one is replaced.
void Create(const FunscriptActionShouldCreateEvent& event, UndoSystem& undoSystem, float frameTime);

/// One undo step for a whole drag, which moves the only selected action. It stays where it is while the mouse is within
/// a millisecond of another, and at the start of the media while the mouse is before it.
void Move(const FunscriptActionShouldMoveEvent& event, UndoSystem& undoSystem);

void SelectTime(const FunscriptShouldSelectTimeEvent& event);

} // namespace TimelineEdits
