#pragma once

#include "editor/modes/ScriptingModeBase.h"

/// How a turning point is put between two actions.
struct Injection
{
    static constexpr int Up = 1;
    static constexpr int Down = -1;

    float targetSpeed = 300.f; ///< At which the point is reached, in units a second.
    float directionBias = 0.f; ///< From the middle towards the earlier action (-1) or the later one (1).
    int direction = Up;

    FunscriptAction Between(FunscriptAction previous, FunscriptAction next) const;
};

/// Adds a turning point ahead of each action, so that one key press makes a whole stroke.
class DynamicInjectionMode final : public ScriptingModeBase
{
public:
    void DrawModeSettings() override;
    void AddEditAction(Funscript& script, FunscriptAction action, float tolerance) override;

private:
    Injection injection;
};
