#pragma once

#include "core/events/EventBus.h"

#include <memory>
#include <string>

class Funscript;

// A script can be removed before its event is delivered, hence the weak references.

/// Raised at most once a frame for a script whose actions changed, and once for every new script.
struct FunscriptActionsChangedEvent : QVX_Event<FunscriptActionsChangedEvent>
{
    explicit FunscriptActionsChangedEvent(std::weak_ptr<Funscript> changed) : script(std::move(changed)) {}

    std::weak_ptr<Funscript> script;
};

/// Raised at most once a frame for a script whose selection changed.
struct FunscriptSelectionChangedEvent : QVX_Event<FunscriptSelectionChangedEvent>
{
    explicit FunscriptSelectionChangedEvent(std::weak_ptr<Funscript> changed) : script(std::move(changed)) {}

    std::weak_ptr<Funscript> script;
};

/// A script that had a title was given another path.
struct FunscriptNameChangedEvent : QVX_Event<FunscriptNameChangedEvent>
{
    FunscriptNameChangedEvent(std::weak_ptr<Funscript> renamed, std::string previousTitle)
        : script(std::move(renamed)), oldName(std::move(previousTitle))
    {}

    std::weak_ptr<Funscript> script;
    std::string oldName;
};

/// A script left the project.
struct FunscriptRemovedEvent : QVX_Event<FunscriptRemovedEvent>
{
    explicit FunscriptRemovedEvent(std::string title) : name(std::move(title)) {}

    std::string name;
};
