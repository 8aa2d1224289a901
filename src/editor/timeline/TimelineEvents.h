#pragma once

#include "core/events/EventBus.h"
#include "funscript/script/FunscriptAction.h"

#include <cstddef>
#include <memory>

class Funscript;

// What the user asks for on the timeline. The script may be gone by the time the event is delivered.

/// A point was clicked without Shift.
struct FunscriptActionClickedEvent : QVX_Event<FunscriptActionClickedEvent>
{
    FunscriptActionClickedEvent(FunscriptAction action, std::weak_ptr<Funscript> script)
        : action(action), script(std::move(script))
    {}

    FunscriptAction action;
    std::weak_ptr<Funscript> script;
};

/// A lane was clicked with Shift, away from any point.
struct FunscriptActionShouldCreateEvent : QVX_Event<FunscriptActionShouldCreateEvent>
{
    FunscriptActionShouldCreateEvent(FunscriptAction newAction, std::weak_ptr<Funscript> script)
        : newAction(newAction), script(std::move(script))
    {}

    FunscriptAction newAction;
    std::weak_ptr<Funscript> script;
};

/// Raised with `moveStarted` and the grabbed action when the drag of a point begins, and then every frame with the
/// action at the mouse.
struct FunscriptActionShouldMoveEvent : QVX_Event<FunscriptActionShouldMoveEvent>
{
    FunscriptActionShouldMoveEvent(FunscriptAction newAction, std::weak_ptr<Funscript> script, bool moveStarted)
        : newAction(newAction), script(std::move(script)), moveStarted(moveStarted)
    {}

    FunscriptAction newAction;
    std::weak_ptr<Funscript> script;
    bool moveStarted;
};

/// A selection box was released.
struct FunscriptShouldSelectTimeEvent : QVX_Event<FunscriptShouldSelectTimeEvent>
{
    FunscriptShouldSelectTimeEvent(float startTime, float endTime, bool clearSelection, std::weak_ptr<Funscript> script)
        : startTime(startTime), endTime(endTime), clearSelection(clearSelection), script(std::move(script))
    {}

    float startTime;
    float endTime;
    bool clearSelection;
    std::weak_ptr<Funscript> script;
};

struct ShouldSetTimeEvent : QVX_Event<ShouldSetTimeEvent>
{
    explicit ShouldSetTimeEvent(float newTime) : newTime(newTime) {}

    float newTime;
};

struct ShouldChangeActiveScriptEvent : QVX_Event<ShouldChangeActiveScriptEvent>
{
    explicit ShouldChangeActiveScriptEvent(size_t activeIdx) : activeIdx(activeIdx) {}

    size_t activeIdx;
};
