#include "lua/api/LuaFunscript.h"

#include "funscript/project/Project.h"
#include "funscript/undo/UndoSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    if (onePerTime.size() != actions.size()) {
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
    std::optional<size_t> closest;
    double smallestDistance = std::numeric_limits<double>::infinity();
    for (size_t index = 0; index < actions.size(); ++index) {
        const double offset = static_cast<double>(actions[index].action.at) - time;
        const bool onThatSide = side == Side::Either || (side == Side::Before ? offset < 0.0 : offset > 0.0);
        if (onThatSide && std::abs(offset) < smallestDistance) {
            smallestDistance = std::abs(offset);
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
