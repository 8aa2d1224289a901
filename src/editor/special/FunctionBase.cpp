/*
 * Runs a slider tool once per frame. When the amount changes, DrawUI undoes the tool's own last
 * step or begins a new one, then takes a snapshot and lets the derived class rewrite the script,
 * so the amount applies to the script as it was before the drag and not to the last result.
 */
#include "editor/special/FunctionBase.h"

#include "funscript/script/FunscriptEvents.h"

#include <imgui.h>

namespace {

constexpr size_t MinSelection = 5;

} // namespace

FunctionBase::FunctionBase(FunctionContext context, UndoType stepType, Tr hint)
    : context(std::move(context)), stepType(stepType), hint(hint),
      selectionListener(
          QVX_EventBus::Subscribe<FunscriptSelectionChangedEvent>([this](const auto&) { OnSelectionChanged(); }))
{}

void FunctionBase::DrawUI()
{
    const auto script = context.project().ActiveScript();
    if (!script || !CanWorkOn(*script)) {
        ImGui::TextWrapped("%s", TrText(hint));
        return;
    }
    if (!DrawAmount()) {
        return;
    }
    if (IsNewestStepOwn(script)) {
        // Past the scripting mode, which follows only the undos and redos of the user.
        context.undoSystem.Undo();
    } else {
        BeginStep(*script);
    }
    context.undoSystem.Snapshot(stepType, script);
    // Measured after the snapshot, so the size counts this step.
    ownStep = {script, script->History().UndoStack().Size()};
    Apply(*script);
}

bool FunctionBase::CanWorkOn(const Funscript& script) const
{
    // A change empties the selection, and the slider must not vanish from under the mouse.
    return script.Selection().size() >= MinSelection || script.History().UndoStack().NewestType() == stepType;
}

bool FunctionBase::IsNewestStepOwn(const std::shared_ptr<Funscript>& script) const
{
    const UndoContext* newest = context.undoSystem.NewestLiveStep();
    return newest && newest->type == stepType && newest->Touches(*script) && ownStep &&
           ownStep->script.lock() == script && ownStep->historySize == script->History().UndoStack().Size();
}

void FunctionBase::OnSelectionChanged()
{
    const auto script = context.project().ActiveScript();
    // An emptied selection is passed over, since the tool's own change causes it and must not
    // reset the amount in the middle of a drag.
    if (script && script->HasSelection()) {
        ResetAmount();
        ownStep.reset();
    }
}
