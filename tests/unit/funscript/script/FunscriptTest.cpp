/*
 * Covers the editing of a single script: adding and replacing actions, selecting, reshaping the
 * selection, queries by time, and the events that report changes. Two rules run through the edits.
 * No action may newly enter a millisecond that another one holds, and the selection contains only
 * actions that exist in the script. Changes are gathered until Update, which raises the events,
 * and the event bus delivers them when it is processed.
 */
#include "funscript/script/Funscript.h"

#include "funscript/script/FunscriptEvents.h"
#include "support/Actions.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

TEST(Funscript, AddEditReplacesWithinTheWindowAndDeselectsWhatItReplaced)
{
    Funscript script({{1.f, 10}});
    script.SelectAll();
    script.AddEditAction({0.6f, 20}, 0.6f);
    EXPECT_EQ(script.Actions(), (FunscriptArray{{0.6f, 20}, {1.f, 10}}));

    script.AddEditAction({1.4f, 30}, 0.6f);
    EXPECT_EQ(script.Actions(), (FunscriptArray{{0.6f, 20}, {1.4f, 30}}));
    EXPECT_FALSE(script.HasSelection());
}

// An action is found by time and position, so {0, 1} does not match {0, 0}. A refused edit leaves
// the script without unsaved edits, and keeping the same time while changing the position is
// allowed.
TEST(Funscript, EditRefusesAMissingActionAndATakenTime)
{
    Funscript script(OnePerSecond({0, 10, 20}));
    EXPECT_FALSE(script.EditAction({0, 1}, {5, 50}));
    EXPECT_FALSE(script.EditAction({0, 0}, {2, 50}));
    EXPECT_FALSE(script.HasUnsavedEdits());

    EXPECT_TRUE(script.EditAction({0, 0}, {5, 50}));
    EXPECT_TRUE(script.EditAction({1, 10}, {1, 15}));
    EXPECT_EQ(script.Actions(), (FunscriptArray{{1, 15}, {2, 20}, {5, 50}}));
}

TEST(Funscript, AStaleSelectionNeverCostsUnselectedActions)
{
    Funscript script(OnePerSecond({0, 10}));
    script.SelectAll();
    // Removes {1, 10} while it is selected and brings in {7, 70}, which is not. Only {0, 0} is
    // then both present and selected, so the removal takes that one alone.
    script.SetActions({{0, 0}, {7, 70}});
    script.SetSelected({8, 80}, true);
    script.RemoveSelectedActions();
    EXPECT_EQ(script.Actions(), (FunscriptArray{{7, 70}}));

    script.SetSelection({{9, 90}});
    EXPECT_FALSE(script.HasSelection());
}

TEST(Funscript, NoActionIsPutIntoTheMillisecondOfAnother)
{
    Funscript script({{0, 0}, {1, 10}, {1.5f, 15}, {2, 99}, {6, 60}});
    script.SelectAll();
    // Toggles {2, 99} off. Spacing the other four evenly from 0 to 6 would put {1, 10} at 2, where
    // the unselected action stands, so nothing may move.
    script.SelectAction({2, 99});
    EXPECT_FALSE(script.CanEqualizeSelection());
    script.EqualizeSelection();
    script.AddAction({6.0004f, 1});
    EXPECT_EQ(script.Actions(), (FunscriptArray{{0, 0}, {1, 10}, {1.5f, 15}, {2, 99}, {6, 60}}));

    // Rounds to 6001 and is free, whereas 6.0004 above rounds to 6000, which is taken.
    script.AddAction({6.0006f, 1});
    EXPECT_EQ(script.Actions().back(), (FunscriptAction{6.0006f, 1}));

    // Of two actions equally near, add-or-edit replaces the later, here with one in the earlier's millisecond.
    constexpr float Half = 0x1p-11f;
    // Half is 2^-11 seconds, about 0.49 milliseconds, and exact in a float, so the distances
    // really tie. The two actions round to 1000 and 1001. A new one at 1 + Half would replace the
    // later but rounds to 1000, which the earlier holds, so nothing changes. At 1 + 2 * Half it
    // rounds to 1001 and takes the later one's place.
    Funscript tied({{1 - Half, 0}, {1 + 3 * Half, 30}});
    tied.AddEditAction({1 + Half, 10}, 0.1f);
    EXPECT_EQ(tied.Actions(), (FunscriptArray{{1 - Half, 0}, {1 + 3 * Half, 30}}));
    tied.AddEditAction({1 + 2 * Half, 10}, 0.1f);
    EXPECT_EQ(tied.Actions(), (FunscriptArray{{1 - Half, 0}, {1 + 2 * Half, 10}}));
}

// Negative times become 0 before the other rules apply. The first call therefore adds {0, 80}, and
// the second finds that time taken and does nothing.
TEST(Funscript, AnActionAddedBeforeTheStartLandsAtTheStartUnlessItsMillisecondIsTaken)
{
    Funscript script({{1, 10}});
    script.AddEditAction({-0.73f, 80}, 0.04f);
    script.AddAction({-0.2f, 30});
    EXPECT_EQ(script.Actions(), (FunscriptArray{{0, 80}, {1, 10}}));

    Funscript started({{0.0004f, 10}});
    // From 0 the action at 0.0004 is ahead and outside this tiny window, so it is not replaced,
    // and it holds millisecond 0 against the new one.
    started.AddEditAction({-0.5f, 80}, 0.0001f);
    started.AddAction({-0.2f, 30});
    EXPECT_EQ(started.Actions(), (FunscriptArray{{0.0004f, 10}}));
    // Within the distance of the action at the start, it replaces that one, as anywhere else.
    started.AddEditAction({-0.5f, 80}, 0.04f);
    EXPECT_EQ(started.Actions(), (FunscriptArray{{0, 80}}));
}

TEST(Funscript, AnActionThatReplacesOneOfAPairMayStayInTheirMillisecond)
{
    Funscript script({{1, 10}, {1.0004f, 11}, {2, 20}});
    // The closest action is the one at 1.0004. Its replacement still rounds to 1000 like {1, 10},
    // which is accepted because the two shared that millisecond already.
    script.AddEditAction({1.0003f, 50}, 0.001f);
    EXPECT_EQ(script.Actions(), (FunscriptArray{{1, 10}, {1.0003f, 50}, {2, 20}}));
}

// Positions are clamped to 0 and 100, so 95 moves up by 10 to 100, and inverting then gives 0. The
// selection follows the changed actions, which lets the next step work on them without selecting
// again.
TEST(Funscript, PositionChangesTouchOnlyTheSelectionAndKeepItSelected)
{
    Funscript script(OnePerSecond({95, 50, 30}));
    script.SelectTime(0, 1);
    script.MoveSelectionPosition(10);
    EXPECT_THAT(PositionsOf(script.Actions()), ElementsAre(100, 60, 30));
    script.InvertSelection();
    EXPECT_THAT(PositionsOf(script.Actions()), ElementsAre(0, 40, 30));
    script.SelectAll();
    script.MoveSelectionPosition(-35);
    EXPECT_THAT(PositionsOf(script.Selection()), ElementsAre(0, 5, 0));
}

// The block from 2 to 4 moves as one and stops minGap short of its neighbours at 0 and 6. With a
// gap of 0.25 its end may reach 5.75, so an offset of 5 becomes 1.75. If the gap is already
// smaller than asked for, as with 2.5, the block stays where it is and is not pushed away.
TEST(Funscript, MovingInTimeKeepsTheGapToTheNeighboursAndLosesNothing)
{
    const struct
    {
        float offset, minGap, moved;
    } cases[] = {{1, 0.25f, 1}, {5, 0.25f, 1.75f}, {-5, 0.25f, -1.75f}, {1, 2.5f, 0}, {-1, 2.5f, 0}};
    for (const auto& [offset, minGap, moved] : cases) {
        Funscript script({{0, 0}, {2, 20}, {3, 30}, {4, 40}, {6, 60}});
        script.SelectTime(2, 4);
        script.MoveSelectionTime(offset, minGap);
        EXPECT_EQ(script.Selection(), (FunscriptArray{{2 + moved, 20}, {3 + moved, 30}, {4 + moved, 40}}));
        EXPECT_EQ(script.Actions().size(), 5u);
    }
}

// The first and last action keep their positions, so a selection of two does not change. With 20,
// the inner 90 and 10 go to 110 and -10 and are clamped to 100 and 0. A flat run has no direction
// to stretch in.
TEST(Funscript, RangeExtensionStretchesTheInnerActionsOfEachStroke)
{
    const struct
    {
        std::vector<int> before;
        int amount;
        std::vector<int> after;
    } cases[] = {
        {{10, 90, 10, 90}, 20, {10, 100, 0, 90}},
        {{10, 90, 10, 90}, -20, {10, 70, 30, 90}},
        {{0, 50, 100}, 20, {0, 70, 100}},
        {{30, 70}, 20, {30, 70}},
        {{50, 50, 50, 50}, 20, {50, 50, 50, 50}},
        {{10, 90, 70, 80}, -20, {10, 70, 70, 80}}, // Narrowing the first stroke makes the second flat.
    };
    for (const auto& [before, amount, after] : cases) {
        Funscript script(OnePerSecond(before));
        script.SelectAll();
        script.RangeExtendSelection(amount);
        EXPECT_EQ(PositionsOf(script.Actions()), after);
        EXPECT_FALSE(script.HasSelection());
    }
}

TEST(Funscript, SelectingATimeRangeWithoutClearingTogglesIt)
{
    Funscript script(OnePerSecond({0, 10, 20, 30}));
    script.SelectTime(0, 1);
    // Without clearing, the action at 1 is in both ranges and is toggled off, while the one at 2
    // is switched on.
    script.SelectTime(1, 2, false);
    EXPECT_THAT(PositionsOf(script.Selection()), ElementsAre(0, 20));
    // A range that ends before it starts matches nothing, but it still clears the old selection.
    script.SelectTime(3, 0);
    EXPECT_FALSE(script.HasSelection());
    EXPECT_FALSE(script.HasUnsavedEdits());
}

// Each call narrows the current selection. On the hill, the 50 on the way up counts as a mid and
// the 50 on the way down as a bottom. With two actions there is nothing to narrow, and both stay
// selected.
TEST(Funscript, SelectsTopsMidsAndBottoms)
{
    const auto reduced = [](const std::vector<int>& positions, void (Funscript::*reduce)()) {
        Funscript script(OnePerSecond(positions));
        script.SelectAll();
        (script.*reduce)();
        return script.Selection();
    };
    const std::vector hill{0, 50, 100, 50, 0};
    EXPECT_EQ(reduced(hill, &Funscript::SelectTopActions), (FunscriptArray{{2, 100}}));
    EXPECT_EQ(reduced(hill, &Funscript::SelectMidActions), (FunscriptArray{{1, 50}}));
    EXPECT_EQ(reduced(hill, &Funscript::SelectBottomActions), (FunscriptArray{{0, 0}, {3, 50}, {4, 0}}));
    EXPECT_EQ(reduced({0, 100, 0, 100, 0}, &Funscript::SelectTopActions), (FunscriptArray{{1, 100}, {3, 100}}));
    EXPECT_EQ(reduced({0, 100}, &Funscript::SelectMidActions).size(), 2u);
}

TEST(Funscript, InterpolatesPositionsAndGivesTheLastOneOutsideTheScript)
{
    const Funscript script({{1, 0}, {2, 100}, {4, 60}});
    // Before the first action the script gives the last position too: 60 at 0.5, not 0.
    for (const auto& [time, position] : {std::pair{0.5f, 60.f}, {1, 0}, {1.5f, 50}, {3, 80}, {4, 60}, {9, 60}}) {
        EXPECT_EQ(script.GetPositionAtTime(time), position) << time;
    }
    EXPECT_EQ(Funscript().GetPositionAtTime(1), 0.f);
    // Both neighbour queries are strict, so an action exactly at the given time is not returned.
    EXPECT_EQ(script.GetPreviousActionBehind(1), nullptr);
    EXPECT_EQ(script.GetPreviousActionBehind(2)->at, 1.f);
    EXPECT_EQ(script.GetNextActionAhead(2)->at, 4.f);
    EXPECT_EQ(script.GetNextActionAhead(4), nullptr);
}

// The action nearest to the time ends the current stroke, and the one before that is returned,
// newest action first. At 3 the current stroke runs from 2 to 3, which leaves 2 and 1. On a tie
// the earlier action counts, unlike in the search for the closest action. Without an earlier
// stroke the result is empty.
TEST(Funscript, TheLastStrokeIsTheOneBeforeTheCurrentOne)
{
    const auto times = [](const std::vector<int>& positions, float time) {
        std::vector<float> result;
        for (const FunscriptAction& action : Funscript(OnePerSecond(positions)).GetLastStroke(time)) {
            result.push_back(action.at);
        }
        return result;
    };
    EXPECT_THAT(times({0, 100, 0, 100}, 3), ElementsAre(2, 1));
    EXPECT_THAT(times({0, 100, 0, 100}, 2.5f), ElementsAre(1, 0)) << "the earlier of two equally near";
    EXPECT_THAT(times({100, 60, 0, 0, 100}, 9), ElementsAre(2, 1, 0)) << "a flat step belongs to an up-stroke";
    EXPECT_THAT(times({0, 100, 0, 100}, 1.1f), IsEmpty());
    EXPECT_THAT(times({0, 50, 100}, 2), IsEmpty());
    EXPECT_THAT(times({}, 2), IsEmpty());
}

TEST(Funscript, RemembersTheFirstUnsavedEdit)
{
    Funscript script;
    const EditTime before = EditTimeNow();
    script.AddAction({1, 10});
    const auto first = script.UnsavedSince();
    EXPECT_GE(first, before);
    // Waits for the clock to move on, since a second edit within the same tick could not be told
    // from the first.
    while (EditTimeNow() == first) {
    }
    script.AddAction({2, 20});
    EXPECT_EQ(script.UnsavedSince(), first);
}

TEST(Funscript, RaisesOneEventOfEachKindForAFrame)
{
    // Delivers events left over from other tests before anything here subscribes.
    QVX_EventBus::Process();
    std::vector<std::string> seen;
    const QVX_Subscription subscriptions[] = {
        QVX_EventBus::Subscribe<FunscriptActionsChangedEvent>(
            [&](const auto& event) { seen.push_back(event.script.expired() ? "gone" : "actions"); }),
        QVX_EventBus::Subscribe<FunscriptSelectionChangedEvent>([&](const auto&) { seen.push_back("selection"); }),
        QVX_EventBus::Subscribe<FunscriptNameChangedEvent>([&](const auto& event) { seen.push_back(event.oldName); }),
    };
    // Held by a shared pointer because the event refers to the script weakly, as the check for
    // expired shows.
    auto script = std::make_shared<Funscript>();
    const auto endFrame = [&] {
        script->Update();
        QVX_EventBus::Process();
        // Hands over what was seen and leaves the list empty for the next frame.
        return std::exchange(seen, {});
    };

    // The script had no name before, so no change of name is reported.
    script->SetPath("a/first.roll.funscript");
    EXPECT_THAT(endFrame(), ElementsAre("actions"));
    script->AddAction({1, 10});
    script->AddAction({2, 20});
    script->SelectAll();
    script->SetPath("second.funscript");
    EXPECT_THAT(endFrame(), ElementsAre("first.roll", "actions", "selection"));
    script->RangeExtendSelection(10);
    EXPECT_THAT(endFrame(), ElementsAre("actions"));
    EXPECT_THAT(endFrame(), IsEmpty());

    script->AddAction({3, 30});
    script->Update();
    // The event is already queued at this point. It must not keep the script alive, so the
    // listener finds it gone.
    script.reset();
    QVX_EventBus::Process();
    EXPECT_THAT(seen, ElementsAre("gone"));
}

} // namespace
