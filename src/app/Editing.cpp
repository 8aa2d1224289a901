/*
 * Carries out the edit commands on the active script. Nearly all of them pass through
 * `EditActiveScript`, which bundles the script, the undo history and the player's time, so that
 * the commands need no check of their own for a missing script. `Undo` and `Redo` work on the
 * history directly. Where an edit returns a time to go to, `SeekTo` receives it.
 */
#include "app/QuorvexApp.h"
#include "editor/editing/Edits.h"

void QuorvexApp::EditActiveScript(const std::function<void(const EditTarget&)>& edit)
{
    // The pointer is held until the edit returns, so the script stays alive even if the edit makes
    // another one active. Without a script the command does nothing.
    if (const auto script = ActiveScript()) {
        edit({script, undoSystem, player.CurrentTime()});
    }
}

TimeStep QuorvexApp::OverlayStep(Direction direction)
{
    const auto offset = direction == Direction::Forward ? &ScriptingMode::NextFrame : &ScriptingMode::PreviousFrame;
    // The step is bound to `scripting` and is worked out when the edit calls it, whereas the frame
    // time is read now. Use the result at once; it must not outlive the app.
    return {std::bind_front(offset, &scripting), scripting.FrameTime()};
}

void QuorvexApp::Undo()
{
    // The scripting mode is told after the history has changed, and not at all if there was
    // nothing to undo.
    if (undoSystem.Undo()) {
        scripting.Undo();
    }
}

void QuorvexApp::Redo()
{
    if (undoSystem.Redo()) {
        scripting.Redo();
    }
}

void QuorvexApp::AddEditAction(int position)
{
    EditActiveScript([&](const EditTarget& target) {
        // Must come before the edit, or undoing would bring back a state that already has the new
        // action.
        target.Snapshot(UndoType::ADD_EDIT_ACTIONS);
        scripting.AddEditAction({scripting.InsertTime(), position});
    });
}

void QuorvexApp::RemoveAction()
{
    EditActiveScript(Edits::Remove);
}

void QuorvexApp::CopySelection()
{
    EditActiveScript([&](const EditTarget& target) { Edits::Copy(*target.script, clipboard); });
}

void QuorvexApp::CutSelection()
{
    EditActiveScript([&](const EditTarget& target) { Edits::Cut(target, clipboard); });
}

void QuorvexApp::PasteSelection()
{
    EditActiveScript([&](const EditTarget& target) { SeekTo(Edits::Paste(target, clipboard)); });
}

void QuorvexApp::PasteExact()
{
    EditActiveScript([&](const EditTarget& target) { Edits::PasteExact(target, clipboard); });
}

void QuorvexApp::SelectAll()
{
    EditActiveScript([](const EditTarget& target) { target.script->SelectAll(); });
}

void QuorvexApp::DeselectAll()
{
    EditActiveScript([](const EditTarget& target) { target.script->ClearSelection(); });
}

void QuorvexApp::SelectAllLeft()
{
    EditActiveScript([](const EditTarget& target) { target.script->SelectTime(0.f, target.Time()); });
}

void QuorvexApp::SelectAllRight()
{
    // Ends at the duration of the media, so actions behind it are not selected.
    const auto end = static_cast<float>(player.Duration());
    EditActiveScript([end](const EditTarget& target) { target.script->SelectTime(target.Time(), end); });
}

void QuorvexApp::MarkSelectionEdge()
{
    EditActiveScript([&](const EditTarget& target) {
        // The start is kept in the timeline because the two edges are marked by separate presses.
        Edits::MarkSelectionEdge(*target.script, scriptTimeline.controllerSelectionStart, target.Time());
    });
}

void QuorvexApp::SelectTopPoints()
{
    EditActiveScript(Edits::SelectTopPoints);
}

void QuorvexApp::SelectMiddlePoints()
{
    EditActiveScript(Edits::SelectMiddlePoints);
}

void QuorvexApp::SelectBottomPoints()
{
    EditActiveScript(Edits::SelectBottomPoints);
}

void QuorvexApp::MoveActionsPosition(int offset)
{
    EditActiveScript([&](const EditTarget& target) { Edits::MovePosition(target, offset); });
}

void QuorvexApp::MoveActionsTime(Direction direction)
{
    EditActiveScript([&](const EditTarget& target) { Edits::MoveTime(target, OverlayStep(direction)); });
}

void QuorvexApp::MoveActionsTimeSnapped(Direction direction)
{
    // Differs from `MoveActionsTime` in that the player follows to the time the move returns.
    EditActiveScript([&](const EditTarget& target) { SeekTo(Edits::MoveTime(target, OverlayStep(direction))); });
}

void QuorvexApp::MoveActionToCurrentPos()
{
    EditActiveScript(Edits::MoveToCurrentTime);
}

void QuorvexApp::EqualizeActions()
{
    EditActiveScript(Edits::Equalize);
}

void QuorvexApp::InvertActions()
{
    EditActiveScript(Edits::Invert);
}

void QuorvexApp::IsolateAction()
{
    EditActiveScript(Edits::Isolate);
}

void QuorvexApp::RepeatStroke()
{
    EditActiveScript(
        [&](const EditTarget& target) { SeekTo(Edits::RepeatStroke(target, scripting.SameFrameDistance())); });
}
