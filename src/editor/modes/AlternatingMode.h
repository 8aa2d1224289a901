#pragma once

#include "editor/modes/ScriptingModeBase.h"

/// How positions alternate between the top and the bottom.
struct Alternation
{
    /// Goes to the other half than the action before, whatever the other settings say.
    bool contextSensitive = false;
    /// Takes `fixedTop` and `fixedBottom` in turn, instead of the given position and its mirror image.
    bool fixedRange = false;
    int fixedBottom = FunscriptAction::MinPosition;
    int fixedTop = FunscriptAction::MaxPosition;
    bool nextInverted = false;

    /// The position that `action` gets when it is added to `script` now.
    int PositionFor(FunscriptAction action, const Funscript& script) const;
};

class AlternatingMode final : public ScriptingModeBase
{
public:
    explicit AlternatingMode(ScriptingContext context) : context(std::move(context)) {}

    void DrawModeSettings() override;
    void AddEditAction(Funscript& script, FunscriptAction action, float tolerance) override;
    void Undo() override { Flip(); }
    void Redo() override { Flip(); }

private:
    void Flip() { alternation.nextInverted = !alternation.nextInverted; }
    std::string NextPointText() const;
    void DrawFixedRange();

    ScriptingContext context;
    Alternation alternation;
};
