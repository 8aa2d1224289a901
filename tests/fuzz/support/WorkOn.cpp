/*
 * Puts an opened project through its paces: each script is checked, sampled, edited and restored
 * by undo, then the project is saved and loaded into a second one for comparison. Each step
 * reports a fault through `Require`, which ends the program.
 */
#include "funscript/project/Project.h"
#include "funscript/undo/UndoSystem.h"
#include "support/Fuzzing.h"

#include <cmath>
#include <numeric>
#include <utility>

using Fuzzing::Require;

namespace {

void RequireSound(const Funscript& script)
{
    // Lets the first action have any finite time, also a negative one. After it, an equal time
    // fails as well as an earlier one.
    float previous = -INFINITY;
    for (const FunscriptAction& action : script.Actions()) {
        Require(std::isfinite(action.at) && action.at > previous, "times are finite and ascending");
        Require(action.pos == FunscriptAction::ClampPosition(action.pos), "positions are in range");
        previous = action.at;
    }
    for (const FunscriptAction& action : script.Selection()) {
        Require(script.GetAction(action), "only actions are selected");
    }
}

void Sample(const Funscript& script)
{
    float previous = 0.f;
    for (const FunscriptAction& action : script.Actions()) {
        // The exchange yields the previous time and stores the current one. Actions at 2 and 6 are
        // sampled at 1, halfway from 0, and at 4. std::midpoint doesn't overflow for large times.
        const float between = std::midpoint(std::exchange(previous, action.at), action.at);
        for (const float position : {script.GetPositionAtTime(between), script.GetSplinePositionAtTime(between)}) {
            Require(position >= FunscriptAction::MinPosition && position <= FunscriptAction::MaxPosition,
                    "samples are in range");
        }
        script.GetLastStroke(between);
    }
}

void EditAndUndo(const std::shared_ptr<Funscript>& script)
{
    // A copy, since the edits below change the script's own actions.
    const FunscriptArray original = script->Actions();
    UndoSystem undoSystem;
    undoSystem.Snapshot(UndoType::ACTIONS_MOVED, script);

    script->SelectAll();
    script->EqualizeSelection();
    script->SelectTopActions();
    script->MoveSelectionTime(1.f, 0.1f);
    RequireSound(*script);
    // Needed again because SelectTopActions has replaced the full selection.
    script->SelectAll();
    script->RangeExtendSelection(20);
    RequireSound(*script);

    // A single undo has to take back all the edits, as the only snapshot was taken before the
    // first of them.
    Require(undoSystem.Undo() && script->Actions() == original, "undo brings the actions back");
}

} // namespace

void Fuzzing::WorkOn(Project& project)
{
    Require(project.ActiveScript() != nullptr, "an opened project has a script");
    Require(!project.HasUnsavedEdits(), "an opened project has no unsaved edits");
    for (const auto& script : project.Funscripts()) {
        RequireSound(*script);
        Sample(*script);
        EditAndUndo(script);
    }

    const auto file = Folder() / "saved.qvxp";
    Require(!project.Save(file, true).Any(), "the project can be saved");
    // Copied before the second project loads, so that the comparison uses these values whatever
    // that load changes.
    const FunscriptMetadata metadata = project.State().metadata;
    const ChapterState chapters = project.Chapters();

    Project reopened;
    Require(reopened.Load(file), "a saved project opens");
    const auto same = [](const auto& left, const auto& right) {
        return left->Actions() == right->Actions() && left->Title() == right->Title();
    };
    // Also fails if the number of scripts or their order differs.
    Require(std::ranges::equal(project.Funscripts(), reopened.Funscripts(), same), "saving keeps the scripts");
    Require(reopened.State().metadata == metadata && reopened.Chapters() == chapters, "saving keeps the details");
}
