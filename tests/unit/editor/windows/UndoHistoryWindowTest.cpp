/*
 * Fills an undo system, steps part of the way back and checks how the history window groups
 * neighbouring steps of one type.
 */
#include "editor/windows/UndoHistoryWindow.h"

#include "funscript/script/Funscript.h"
#include "funscript/undo/UndoSystem.h"
#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

namespace {

TEST(UndoHistoryWindowTest, ListsRunsOfStepsFromTheLastRedoDownToTheOldestUndo)
{
    using enum UndoType;
    const auto script = std::make_shared<Funscript>();
    UndoSystem undoSystem;
    for (const UndoType type : {ISOLATE, INVERT, INVERT, INVERT, EQUALIZE, EQUALIZE, SIMPLIFY}) {
        undoSystem.Snapshot(type, script);
    }
    // Two undos move SIMPLIFY and the later EQUALIZE to the redo stack, which splits the pair of
    // EQUALIZE steps into one on each side.
    undoSystem.Undo();
    undoSystem.Undo();

    bool open = true;
    HeadlessUi ui([&] { ShowUndoHistoryWindow(&open, undoSystem); });
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), testing::ContainsRegex(R"(Redo stack.*Simplify \(1\).*Equalize \(1\).*)"
                                                       R"(Undo stack.*Equalize \(1\).*Invert \(3\).*Isolate \(1\))"));
}

} // namespace
