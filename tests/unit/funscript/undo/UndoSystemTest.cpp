/*
 * Tests undo and redo across several scripts. A snapshot is taken before a change, and undoing
 * exchanges the current state for the stored one, which moves the step to the redo stack. One step
 * can cover several scripts, and steps do not keep a script alive. The random test holds the
 * system against a simple model, and the others trace short sequences by hand.
 */
#include "funscript/undo/UndoSystem.h"

#include "funscript/script/Funscript.h"
#include "support/Actions.h"

#include <gtest/gtest.h>

namespace {

struct UndoSystemTest : testing::Test
{
    void Add(const std::shared_ptr<Funscript>& script, float time, UndoType type = UndoType::ADD_ACTION)
    {
        // The snapshot has to come first, as it stores the state that undo returns to.
        undo.Snapshot(type, script);
        script->AddAction({time, 50});
    }

    UndoSystem undo;
    std::shared_ptr<Funscript> first = std::make_shared<Funscript>();
    std::shared_ptr<Funscript> second = std::make_shared<Funscript>();
};

void ChangeAtRandom(Funscript& script, std::mt19937& random)
{
    const FunscriptAction action = RandomAction(random);
    // The change that does nothing covers steps whose states before and after are equal.
    const std::function<void()> changes[] = {
        [] {},
        [&] { script.AddEditAction(action, 0.3f); },
        [&] { script.AddMultipleActions(RandomActions(random, 20)); },
        [&] { script.RemoveActionsInInterval(action.at, action.at + 2); },
        [&] { script.SelectTime(action.at, action.at + 5, false); },
        [&] { script.SelectAll(); },
        [&] { script.RemoveSelectedActions(); },
        [&] { script.InvertSelection(); },
        [&] { script.EqualizeSelection(); },
        [&] { script.MoveSelectionTime(0.25f, 0); },
    };
    changes[random() % std::size(changes)]();
}

// The model keeps full copies of actions and selection on two stacks. Of eight choices, two take a
// snapshot and then change the script, one changes it without a snapshot, three undo and two redo.
// Undo thus comes up more often than snapshots, so empty stacks are met as well.
TEST_F(UndoSystemTest, BehavesAsStacksOfPlainCopiesDo)
{
    using State = std::pair<FunscriptArray, FunscriptArray>;
    const auto current = [&] { return State(first->Actions(), first->Selection()); };
    std::vector<State> undoCopies;
    std::vector<State> redoCopies;
    std::mt19937 random(2);

    for (int round = 0; round < 20'000; ++round) {
        const auto choice = random() % 8;
        if (choice < 2) {
            undoCopies.push_back(current());
            redoCopies.clear();
            undo.Snapshot(UndoType::LUA_SCRIPT, first);
        }
        if (choice < 3) {
            ChangeAtRandom(*first, random);
            ASSERT_TRUE(std::ranges::all_of(first->Selection(), [&](auto action) { return first->GetAction(action); }));
            continue;
        }
        const bool back = choice < 6;
        auto& from = back ? undoCopies : redoCopies;
        // Taken before the step, because changes made without a snapshot must come back on redo
        // too.
        const State before = current();
        ASSERT_EQ(back ? undo.Undo() : undo.Redo(), !from.empty());
        if (!from.empty()) {
            ASSERT_EQ(current(), from.back());
            (back ? redoCopies : undoCopies).push_back(before);
            from.pop_back();
        }
    }
}

TEST_F(UndoSystemTest, TakesStepsBackInTheirOrderAcrossScripts)
{
    Add(first, 1);
    undo.SnapshotScripts(UndoType::GENERATE_ACTIONS, {first, second});
    first->AddAction({2, 0});
    second->AddAction({2, 0});
    Add(second, 3);
    // Marks the first script clean, so that the checks below show which undo touches it: the step
    // of the second script does not, the shared one does.
    first->ClearUnsavedEdits();

    const auto sizes = [&] { return std::pair<int, int>(first->Actions().size(), second->Actions().size()); };
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(sizes(), std::pair(2, 1));
    EXPECT_FALSE(first->HasUnsavedEdits());
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(sizes(), std::pair(1, 0));
    EXPECT_TRUE(first->HasUnsavedEdits());
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(sizes(), std::pair(2, 1));
    EXPECT_EQ(first->History().UndoStack().NewestType(), UndoType::GENERATE_ACTIONS);

    // A new step discards what could have been redone.
    Add(first, 4);
    EXPECT_FALSE(undo.Redo());
}

TEST_F(UndoSystemTest, SkipsTheStepsOfRemovedScripts)
{
    Add(second, 1);
    Add(first, 1, UndoType::INVERT);
    Add(second, 2, UndoType::LUA_SCRIPT);
    // Kills the oldest and the newest step and leaves the one in the middle. The first undo must
    // pass over the newest to reach it.
    second.reset();

    ASSERT_NE(undo.NewestLiveStep(), nullptr);
    EXPECT_EQ(undo.NewestLiveStep()->type, UndoType::INVERT);
    EXPECT_TRUE(undo.NewestLiveStep()->Touches(*first));
    EXPECT_TRUE(undo.Undo());
    EXPECT_TRUE(first->Actions().empty());

    EXPECT_EQ(undo.NewestLiveStep(), nullptr);
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(undo.RedoStack().size(), 2u) << "the oldest step changes stacks although it is dead";
    // The dead step now lies on top of the redo stack, and redo has to pass over it to reach the
    // one for the first script.
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(first->Actions().size(), 1u);
}

} // namespace
