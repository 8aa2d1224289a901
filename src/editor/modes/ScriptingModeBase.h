#pragma once

#include "funscript/project/Project.h"

class ScriptSimulator;
class UndoSystem;
class VideoPlayer;

/// What the scripting modes work with.
struct ScriptingContext
{
    ProjectLookup project;
    VideoPlayer& player;
    UndoSystem& undoSystem;
    ScriptSimulator& simulator;
};

/// Decides what becomes of an action that the user adds at the current time.
class ScriptingModeBase
{
public:
    ScriptingModeBase() = default;
    ScriptingModeBase(const ScriptingModeBase&) = delete;
    ScriptingModeBase& operator=(const ScriptingModeBase&) = delete;
    virtual ~ScriptingModeBase() = default;

    /// The mode's own widgets in the window of the scripting modes.
    virtual void DrawModeSettings() = 0;

    /// Whatever the mode adds replaces an action within `tolerance` of it.
    virtual void AddEditAction(Funscript& script, FunscriptAction action, float tolerance)
    {
        script.AddEditAction(action, tolerance);
    }

    /// Run after a step was undone or redone.
    virtual void Undo() {}
    virtual void Redo() {}

    /// Runs every frame while the mode is the current one.
    virtual void Update() {}
    /// Runs when the mode is left.
    virtual void Finish() {}
};

/// Adds what it is given.
class DefaultMode final : public ScriptingModeBase
{
public:
    void DrawModeSettings() override {}
};
