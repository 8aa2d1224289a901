/*
 * Applies each edit to a small script and compares the actions, the selection and the undo history
 * with what is expected. Most of the checks are rows of one table: a row sets up a script and a
 * selection, runs its edit at a given time, and then undoes it to see that everything comes back.
 * The helpers above the table bind an edit's arguments, so that every row holds a function that
 * takes just the target. The tests after it cover the empty script, the clipboard, the times that
 * edits return and the marking of a selection.
 */
#include "editor/editing/Edits.h"

#include "support/Actions.h"

#include <gmock/gmock.h>

namespace {

// A power of two, so that sums such as 1 + 0.125 are exact in a float and the times can be
// compared for equality.
constexpr float Frame = 0.125f;

// The step has the same length whatever the function in it is called with.
TimeStep Step(float offset, float snapDistance)
{
    return {[offset](float) { return offset; }, snapDistance};
}

// A plain step snaps within its own length. The distance must be positive for a step back too:
// -0.125 gives 0.125.
TimeStep Step(float offset)
{
    return Step(offset, std::abs(offset));
}

using Edit = std::function<void(const EditTarget&)>;

Edit MovePosition(int offset)
{
    return [offset](const EditTarget& target) { Edits::MovePosition(target, offset); };
}

Edit MoveTime(float offset)
{
    // The time that the edit returns is dropped here; ThePlayerIsSentToTheEndOfWhatWasDone checks
    // it.
    return [offset](const EditTarget& target) { Edits::MoveTime(target, Step(offset)); };
}

/// A step longer than the frame that snaps, as the tempo overlay's beats are.
Edit MoveTime(float offset, float snapDistance)
{
    return [=](const EditTarget& target) { Edits::MoveTime(target, Step(offset, snapDistance)); };
}

// The clipboard is captured by value, because the parameter is gone by the time the edit runs.
// Pasted at 30, a clipboard from 10 to 10.5 covers 30 to 30.5: an old action at 29.9996 lies
// within the extra half millisecond and is cleared, while one at 29.999 stays.
Edit Paste(FunscriptArray clipboard)
{
    return [clipboard](const EditTarget& target) { Edits::Paste(target, clipboard); };
}

// Keeps the times of the clipboard and takes no account of the target's: an action at 1.0011 lands
// there even when the target is at 30.
Edit PasteExact(FunscriptArray clipboard)
{
    return [clipboard](const EditTarget& target) { Edits::PasteExact(target, clipboard); };
}

// At 3.0625, half a frame after the action at 3, that action serves as the start and only the end
// of the stroke is added, at 4.0625. At 5 there is no action to start from, so both ends are
// added, at 5 and 6.
void RepeatStroke(const EditTarget& target)
{
    Edits::RepeatStroke(target, Frame);
}

class EditsTest : public testing::Test
{
protected:
    // Called anew for each edit, once the test has put its script in place.
    EditTarget At(double time) { return {script, undoSystem, time}; }

    // The actions lie at 0, 1, 2 and 3 seconds.
    std::shared_ptr<Funscript> script = std::make_shared<Funscript>(OnePerSecond({0, 100, 0, 100}));
    UndoSystem undoSystem;
    FunscriptArray clipboard;
};

TEST_F(EditsTest, EachEditChangesWhatItShouldInOneUndoStep)
{
    using enum UndoType;
    struct Case
    {
        const char* name;
        Edit edit;
        // Without a selection the edits that need an action take the nearest one, and a tie goes
        // to the later: at 3, halfway between 2 and 4, Remove takes the action at 4.
        double time;
        FunscriptArray before;
        FunscriptArray selection;
        // None when the edit must be refused and leave no undo step. This is apart from the field
        // below, because equalizing an action without both neighbours records a step although
        // nothing moves.
        std::optional<UndoType> step;
        std::optional<FunscriptArray> after = {}; ///< None when the actions stay as they are.
    };
    // The uneven gaps give Equalize something to do, as the middle action goes to 2.5, halfway
    // between 1 and 4. The position of 95 makes a move up by ten stop at 100.
    const FunscriptArray three{{1, 10}, {2, 95}, {4, 100}};
    const FunscriptArray firstTwo{{1, 10}, {2, 95}};
    const FunscriptArray strokes = OnePerSecond({0, 100, 0, 100});
    const FunscriptArray crowded{{1, 0}, {1.02f, 50}, {2, 100}};
    // About 0.033 seconds, which is more than the 0.02 between the first two actions of the
    // crowded script. A step from 1 would land at 1.033, beyond the neighbour at 1.02, and is
    // refused so that the actions keep their order.
    constexpr float VideoFrame = 1 / 29.97f;
    // Two points that a file holds in one millisecond, which float arithmetic moves exactly.
    constexpr float Sliver = 0x1p-14f;
    // A selection may carry such a pair along, to 1.125 and 1.125 + Sliver, but a single action
    // may not join one: a step from 1.1253 would end at 1.0003 and is refused.
    const FunscriptArray crowdedPair{{1, 0}, {1 + Sliver, 50}, {2, 100}};
    // clang-format off
    const Case cases[] = {
        {"remove the nearest", Edits::Remove, 3, three, {}, REMOVE_ACTION, firstTwo},
        {"remove the selection", Edits::Remove, 4, three, firstTwo, REMOVE_SELECTION, {{{4, 100}}}},

        {"paste clears its window and half a millisecond more", Paste({{10, 20}, {10.5, 80}}), 30,
         {{29.999f, 1}, {29.9996f, 2}, {30.2f, 3}, {30.5004f, 4}, {30.501f, 5}}, {}, PASTE_SELECTION,
         {{{29.999f, 1}, {30, 20}, {30.5, 80}, {30.501f, 5}}}},
        {"exact paste clears no margin", PasteExact({{1.0011f, 20}, {4, 80}}), 30, three, {}, PASTE_SELECTION,
         {{{1, 10}, {1.0011f, 20}, {4, 80}}}},
        {"exact paste of one action replaces nothing in its millisecond", PasteExact({{2.0004f, 50}}), 30, three, {}, {}},
        {"paste beside an action of its first millisecond", Paste({{10, 20}, {10.5, 80}}), 30.0003,
         {{29.9996f, 1}, {30.2f, 3}}, {}, {}},
        {"paste nothing", Paste({}), 2, three, {}, {}},
        {"paste nothing exactly", PasteExact({}), 2, three, {}, {}},

        {"up by ten stops at the top", MovePosition(10), 2, three, {}, ACTIONS_MOVED, {{{1, 10}, {2, 100}, {4, 100}}}},
        {"up by ten from the top", MovePosition(10), 4, three, {}, {}},
        {"a selection up from the top", MovePosition(1), 4, three, {{4, 100}}, {}},
        {"up by one from the top", MovePosition(1), 4, three, {}, {}},
        {"selection down", MovePosition(-1), 4, three, firstTwo, ACTIONS_MOVED, {{{1, 9}, {2, 94}, {4, 100}}}},

        {"a step into free space", MoveTime(Frame), 1, {{1, 0}, {1.25f, 9}}, {}, ACTIONS_MOVED,
         {{{1.125f, 0}, {1.25f, 9}}}},
        {"a step onto the next", MoveTime(Frame), 1, {{1, 0}, {1.125f, 9}}, {}, {}},
        {"a step almost up to the next", MoveTime(Frame), 1, {{1, 0}, {1.15f, 9}}, {}, {}},
        {"a step back almost up to the previous", MoveTime(-Frame), 1, {{0.85f, 9}, {1, 0}}, {}, {}},
        {"a step just past the next", MoveTime(1 / 30.f), 1, {{1, 0}, {1.033f, 9}}, {}, {}},
        {"a step just past the previous", MoveTime(-1 / 30.f), 1, {{0.967f, 9}, {1, 0}}, {}, {}},
        {"a step back stops at the start", MoveTime(-1 / 30.f), 0, {{0.033f, 9}}, {}, ACTIONS_MOVED, {{{0, 9}}}},
        {"a step back from the start", MoveTime(-Frame), 0, {{0, 9}}, {}, {}},
        {"a step past the next", MoveTime(VideoFrame), 1, crowded, {}, {}},
        {"a step back past the previous", MoveTime(-VideoFrame), 1.02, {{0.99f, 0}, {1, 50}, {1.02f, 100}}, {}, {}},
        {"a beat past two", MoveTime(0.5f, VideoFrame), 1, {{1, 0}, {1.1f, 5}, {1.2f, 9}, {2, 100}}, {}, {}},
        {"a beat back past two", MoveTime(-0.5f, VideoFrame), 2, {{1, 0}, {1.8f, 5}, {1.9f, 9}, {2, 100}}, {}, {}},
        {"a beat into free space", MoveTime(0.5f, VideoFrame), 1, {{1, 0}, {2, 100}}, {}, ACTIONS_MOVED,
         {{{1.5f, 0}, {2, 100}}}},
        {"a selection steps as one", MoveTime(-Frame), 4, three, firstTwo, ACTIONS_MOVED,
         {{{0.875f, 10}, {1.875f, 95}, {4, 100}}}},
        {"a selection stops at the start", MoveTime(-1.5f), 4, three, firstTwo, ACTIONS_MOVED,
         {{{0, 10}, {1, 95}, {4, 100}}}},
        {"the whole script passes the start", MoveTime(-1.5f), 4, three, three, ACTIONS_MOVED,
         {{{-0.5f, 10}, {0.5f, 95}, {2.5f, 100}}}},
        {"a selection at the start", MoveTime(-Frame), 0, {{0, 9}, {1, 5}}, {{0, 9}}, {}},
        {"a pair of one millisecond steps as one", MoveTime(Frame), 4, crowdedPair, crowdedPair, ACTIONS_MOVED,
         {{{1.125f, 0}, {1.125f + Sliver, 50}, {2.125f, 100}}}},
        {"a pair of one millisecond steps in a selection with a gap", MoveTime(Frame), 4, crowdedPair,
         {{1, 0}, {1 + Sliver, 50}}, ACTIONS_MOVED, {{{1.125f, 0}, {1.125f + Sliver, 50}, {2, 100}}}},
        {"a point steps into a pair's millisecond", MoveTime(-Frame, 0.0001f), 4,
         {{1, 0}, {1 + Sliver, 50}, {1.1253f, 100}}, {}, {}},
        {"a selection held back by the next", MoveTime(VideoFrame), 1, crowded, {{1, 0}}, {}},
        {"a selection held back by the previous", MoveTime(-VideoFrame), 1.02, crowded, {{1.02f, 50}}, {}},
        {"peaks onto the valley between them", MoveTime(Frame), 1, {{1, 9}, {1.125f, 0}, {2, 9}}, {{1, 9}, {2, 9}}, {}},
        {"peaks stopped onto the valley's millisecond", MoveTime(Frame), 1, {{1, 9}, {1.063f, 0}, {2, 9}, {2.1875f, 0}},
         {{1, 9}, {2, 9}}, {}},
        {"peaks onto each other's places", MoveTime(Frame), 1, {{1, 8}, {1.125f, 9}, {2, 0}}, {{1, 8}, {1.125f, 9}},
         ACTIONS_MOVED, {{{1.125f, 8}, {1.25f, 9}, {2, 0}}}},
        {"to the current time", Edits::MoveToCurrentTime, 3.5, three, firstTwo, MOVE_TO_CURRENT_POSITION,
         {{{1, 10}, {2, 95}, {3.5, 100}}}},
        {"to a neighbour's millisecond", Edits::MoveToCurrentTime, 1.0006, {{1.0004f, 0}, {1.001f, 9}}, {}, {}},
        {"within the millisecond that it shares", Edits::MoveToCurrentTime, 1.0003, crowdedPair, {},
         MOVE_TO_CURRENT_POSITION, {{{1, 0}, {1.0003f, 50}, {2, 100}}}},
        {"to where it is", Edits::MoveToCurrentTime, 2, three, {}, {}},

        {"equalize the nearest", Edits::Equalize, 2, three, {}, EQUALIZE, {{{1, 10}, {2.5, 95}, {4, 100}}}},
        {"equalize without both neighbours", Edits::Equalize, 1, three, {}, EQUALIZE},
        {"equalize the nearest into the next's millisecond", Edits::Equalize, 1.0003, {{1, 0}, {1.0003f, 9}, {1.0014f, 5}},
         {}, {}},
        {"equalize one of a pair onto the other's time", Edits::Equalize, 0, {{0, 10}, {1, 0}, {1 + Sliver, 50}, {2, 100}},
         {{0, 10}, {1 + Sliver, 50}, {2, 100}}, {}},
        {"equalize two", Edits::Equalize, 2, three, firstTwo, {}},
        {"equalize three", Edits::Equalize, 9, three, three, EQUALIZE, {{{1, 10}, {2.5, 95}, {4, 100}}}},
        {"equalize onto an unselected action", Edits::Equalize, 0, {{0, 0}, {0.5, 100}, {2, 50}, {4, 0}},
         {{0, 0}, {0.5, 100}, {4, 0}}, {}},
        {"invert the nearest", Edits::Invert, 2, three, {}, INVERT, {{{1, 10}, {2, 5}, {4, 100}}}},
        {"invert two", Edits::Invert, 2, three, firstTwo, {}},
        {"invert three", Edits::Invert, 2, three, three, INVERT, {{{1, 90}, {2, 5}, {4, 0}}}},
        {"isolate spares what is within a millisecond", Edits::Isolate, 2,
         {{0, 1}, {1, 2}, {1.9995f, 3}, {2, 4}, {2.0005f, 5}, {3, 6}, {4, 7}}, {}, ISOLATE,
         {{{0, 1}, {1.9995f, 3}, {2, 4}, {2.0005f, 5}, {4, 7}}}},

        {"repeat from an action", RepeatStroke, 3.0625, strokes, {}, REPEAT_STROKE,
         {{{0, 0}, {1, 100}, {2, 0}, {3, 100}, {4.0625f, 0}}}},
        {"repeat in free space", RepeatStroke, 5, strokes, {}, REPEAT_STROKE,
         {{{0, 0}, {1, 100}, {2, 0}, {3, 100}, {5, 100}, {6, 0}}}},
        {"repeat without a stroke before", RepeatStroke, 1, strokes, {}, {}},
        {"repeat onto an action's millisecond", RepeatStroke, 3.0625, {{0, 0}, {1, 100}, {2, 0}, {3, 100}, {4.0626f, 50}},
         {}, {}},
    };
    // clang-format on

    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // A fresh history and a fresh script for each row, so that the number of steps below
        // counts this edit alone.
        undoSystem = {};
        script = std::make_shared<Funscript>(example.before);
        script->SetSelection(example.selection);

        example.edit(At(example.time));
        EXPECT_EQ(script->Actions(), example.after.value_or(example.before));
        // An edit that began without a selection must not leave one behind.
        EXPECT_TRUE(!example.selection.empty() || !script->HasSelection());
        // The step must be in the shared undo system and in the script's own history, or in
        // neither.
        EXPECT_EQ(undoSystem.UndoStack().size(), example.step ? 1u : 0u);
        EXPECT_EQ(script->History().UndoStack().NewestType(), example.step);

        // The result is not checked, since a refused edit leaves nothing to undo. Either way the
        // script must now be as it was, including its selection.
        undoSystem.Undo();
        EXPECT_EQ(script->Actions(), example.before);
        EXPECT_EQ(script->Selection(), example.selection);
    }
}

TEST_F(EditsTest, AnEmptyScriptIsLeftAlone)
{
    script = std::make_shared<Funscript>();
    for (const Edit& edit : std::initializer_list<Edit>{Edits::Remove, MovePosition(10), MoveTime(Frame), Edits::Invert,
                                                        Edits::MoveToCurrentTime, Edits::Isolate, RepeatStroke}) {
        edit(At(1));
    }
    EXPECT_TRUE(undoSystem.UndoStack().empty());
    // An edit without effect must not mark the script as changed either.
    EXPECT_FALSE(script->HasUnsavedEdits());
}

TEST_F(EditsTest, TheClipboardChangesOnlyWithASelection)
{
    const FunscriptArray middle{{1, 100}, {2, 0}};
    script->SetSelection(middle);
    Edits::Cut(At(0), clipboard);
    // The first cut took the selected actions away, so nothing is selected any more. Neither this
    // cut nor the copy after it may empty the clipboard, and no second undo step may appear.
    Edits::Cut(At(0), clipboard);
    Edits::Copy(*script, clipboard);

    EXPECT_EQ(clipboard, middle);
    EXPECT_EQ(script->Actions(), (FunscriptArray{{0, 0}, {3, 100}}));
    EXPECT_EQ(undoSystem.UndoStack().size(), 1u);
}

TEST_F(EditsTest, ThePlayerIsSentToTheEndOfWhatWasDone)
{
    // The steps build on one another: the repeated stroke ends at 4, the paste adds actions at 30
    // and 30.5, and the move then takes the one at 30.5, the nearest to 31, on to 30.625.
    EXPECT_EQ(Edits::RepeatStroke(At(3), Frame), 4.f);
    EXPECT_EQ(Edits::Paste(At(30), {{10, 20}, {10.5, 80}}), 30.5f);
    EXPECT_EQ(Edits::MoveTime(At(31), Step(Frame)), 30.625f);
    // The action at 0 would land on the one at 1, so nothing moves and there is no time to go to.
    EXPECT_EQ(Edits::MoveTime(At(0), Step(1.f)), std::nullopt);

    script->SelectTime(1, 3);
    EXPECT_EQ(Edits::MoveTime(At(2), Step(Frame)), 2.125f);
}

TEST_F(EditsTest, TwoMarksSelectWhatLiesBetweenThemInEitherOrder)
{
    // A negative start means that no mark is set. The test does not reset it between the rounds,
    // so the second mark of a pair must clear it; otherwise the first mark of the next round would
    // already select something.
    float start = -1.f;
    for (const auto& [first, second] : {std::pair(2.5f, 0.f), std::pair(0.f, 2.5f)}) {
        script->ClearSelection();
        Edits::MarkSelectionEdge(*script, start, first);
        EXPECT_FALSE(script->HasSelection());
        Edits::MarkSelectionEdge(*script, start, second);
        EXPECT_EQ(script->Selection(), OnePerSecond({0, 100, 0}));
    }
}

} // namespace
