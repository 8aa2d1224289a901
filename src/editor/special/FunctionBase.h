#pragma once

#include "core/events/Subscription.h"
#include "core/text/Localization.h"
#include "funscript/project/Project.h"
#include "funscript/undo/UndoSystem.h"

#include <memory>
#include <optional>

/// What the special functions work with.
struct FunctionContext
{
    ProjectLookup project;
    UndoSystem& undoSystem;
};

/// A tool that rewrites the active script's selection while its slider is dragged. Each change takes back the one
/// before it, so the tool leaves a single undo step until something new is selected.
class FunctionBase
{
public:
    FunctionBase(const FunctionBase&) = delete;
    FunctionBase& operator=(const FunctionBase&) = delete;
    virtual ~FunctionBase() = default;

    /// The slider, or a hint while too little is selected.
    void DrawUI();

protected:
    FunctionBase(FunctionContext context, UndoType stepType, Tr hint);

    FunctionContext context;

private:
    /// True when the user changed the amount.
    virtual bool DrawAmount() = 0;
    virtual void ResetAmount() = 0;
    /// Comes before the first change of an undo step.
    virtual void BeginStep(const Funscript&) {}
    virtual void Apply(Funscript& script) = 0;

    bool CanWorkOn(const Funscript& script) const;
    bool IsNewestStepOwn(const std::shared_ptr<Funscript>& script) const;
    void OnSelectionChanged();

    /// Tells the tool's step from an older one of the same kind, which an undo may have brought to the top.
    struct OwnStep
    {
        std::weak_ptr<Funscript> script;
        size_t historySize;
    };

    UndoType stepType;
    Tr hint;
    std::optional<OwnStep> ownStep;
    QVX_Subscription selectionListener;
};
