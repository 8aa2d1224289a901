#pragma once

class UndoSystem;

/// The steps that can be redone and, below them, those that can be undone, so that the next of each lies beside the
/// line between the two. Drawn while `*open`, which the close button clears.
void ShowUndoHistoryWindow(bool* open, const UndoSystem& undoSystem);
