#include "lua/api/LuaFunscript.h"

#include "funscript/project/Project.h"
#include "funscript/undo/UndoSystem.h"

#include <algorithm>
#include <cmath>

LuaFunscript::LuaFunscript(const Project& project, size_t index) : LuaFunscript(project.Funscripts()[index]->Actions())
{
    const std::shared_ptr<Funscript>& source = project.Funscripts()[index];
    scriptIndex = index;
    script = source;
    for (LuaFunscriptAction& element : actions) {
        element.selected = source->IsSelected(element.action);
    }
}

LuaFunscript::LuaFunscript(const FunscriptArray& unselected)
{
    actions.reserve(unselected.size());
    for (const FunscriptAction& action : unselected) {
        actions.push_back({action});
    }
}

namespace {

/// Whether `replacement` would put an action into the millisecond of another, where a funscript file keeps only one of
/// them. Pairs that the script already holds stay as they are.
bool Crowds(const FunscriptArray& current, const FunscriptArray& replacement)
{
    FunscriptArray added = replacement;
    added.Subtract(current);
    FunscriptArray removed = current;
    removed.Subtract(replacement);
    return current.Crowds(added, removed);
}

} // namespace

bool LuaFunscript::Commit(UndoSystem& undoSystem) const
{
    const std::shared_ptr<Funscript> target = script.lock();
    if (!target) {
        return true;
    }

    std::vector<FunscriptAction> all;
    std::vector<FunscriptAction> selection;
    all.reserve(actions.size());
    for (const auto& [action, selected] : actions) {
        all.push_back(action);
        if (selected) {
            selection.push_back(action);
        }
    }
    FunscriptArray onePerTime(std::move(all));
    if (onePerTime.size() != actions.size() || Crowds(target->Actions(), onePerTime)) {
        return false;
    }

    undoSystem.Snapshot(UndoType::LUA_SCRIPT, target);
    target->SetActions(std::move(onePerTime));
    target->SetSelection(FunscriptArray(std::move(selection)));
    return true;
}

bool LuaFunscript::HasSelection() const
{
    return std::ranges::any_of(actions, &LuaFunscriptAction::selected);
}

void LuaFunscript::Sort()
{
    std::ranges::stable_sort(actions, {}, [](const LuaFunscriptAction& element) { return element.action.at; });
}

std::optional<size_t> LuaFunscript::Closest(float time, Side side) const
{
    // On one side of `time` the times alone tell which is nearer, so a time far beyond them all, even an infinite one,
    // still finds the outermost rather than the first of many distances that round to the same.
    const auto isNearer = [time](double at, double than) {
        if ((at < time) != (than < time)) {
            return std::abs(at - time) < std::abs(than - time);
        }
        return at < time ? at > than : at < than;
    };
    std::optional<size_t> closest;
    for (size_t index = 0; index < actions.size(); ++index) {
        const double at = actions[index].action.at;
        const bool onThatSide = side == Side::Either || (side == Side::Before ? at < time : at > time);
        if (onThatSide && (!closest || isNearer(at, actions[*closest].action.at))) {
            closest = index;
        }
    }
    return closest;
}

size_t LuaFunscript::RemoveMarked()
{
    size_t kept = 0;
    for (size_t index = 0; index < actions.size(); ++index) {
        if (!marked.contains(index)) {
            actions[kept++] = actions[index];
        }
    }
    const size_t removed = actions.size() - kept;
    actions.resize(kept);
    marked.clear();
    return removed;
}

std::string LuaFunscript::Path(const Project& project) const
{
    const std::shared_ptr<Funscript> live = script.lock();
    if (!live || project.IndexOf(*live) != scriptIndex) {
        return {};
    }
    return project.MakePathAbsolute(live->CurrentPath()).string();
}

std::optional<std::string> LuaFunscript::Name() const
{
    const std::shared_ptr<Funscript> live = script.lock();
    return live ? std::optional(live->Title()) : std::nullopt;
}
