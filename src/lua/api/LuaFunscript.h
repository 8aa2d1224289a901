#pragma once

#include "funscript/script/FunscriptArray.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Funscript;
class Project;
class UndoSystem;

struct LuaFunscriptAction
{
    FunscriptAction action;
    bool selected = false;

    /// By time and position.
    bool operator==(const LuaFunscriptAction& other) const { return action == other.action; }
};

/// An extension's copy of a script's actions. It may be edited freely, and nothing of it reaches the project before
/// `Commit`. Indices count from 0 here.
class LuaFunscript
{
public:
    enum class Side
    {
        Either,
        Before,
        After,
    };

    /// A copy of the project's script at `index`, which must exist.
    LuaFunscript(const Project& project, size_t index);
    /// A copy that belongs to no script.
    explicit LuaFunscript(const FunscriptArray& unselected);

    /// Replaces the script's actions and selection in one undo step; does nothing when there is no script.
    /// False, with nothing changed, when two actions have the same time or would share a millisecond in a file.
    [[nodiscard]] bool Commit(UndoSystem& undoSystem) const;

    bool HasSelection() const;
    void Sort();
    /// The index of the action nearest to `time`; of equally near ones the first. One exactly at `time` is neither
    /// before nor after it. `time` may be infinite, but not NaN.
    std::optional<size_t> Closest(float time, Side side) const;

    void MarkForRemoval(size_t index) { marked.insert(index); }
    /// Returns how many actions went.
    size_t RemoveMarked();

    /// Absolute. Empty once the script has left its place in the project.
    std::string Path(const Project& project) const;
    /// Nothing once the script has gone.
    std::optional<std::string> Name() const;

    /// In any order. Every time is finite.
    std::vector<LuaFunscriptAction> actions;

private:
    std::optional<size_t> scriptIndex;
    std::weak_ptr<Funscript> script;
    std::set<size_t> marked;
};
