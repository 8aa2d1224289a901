/*
 * Shows the chapter table in a headless ImGui, edits it by clicks and typing, and compares the
 * chapters and the recorded change events.
 */
#include "media/chapters/ChapterManager.h"

#include "funscript/project/ChapterState.h"
#include "support/EventRecorder.h"
#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

using namespace testing;

TEST(ChapterManager, RenamesAndDeletesTheChapterOfARowAndAnnouncesIt)
{
    ChapterState state{.chapters = {{1.5f, 10.f, "first"}, {20.f, 30.f, ""}, {40.f, 3600.f, "third"}}};
    bool open = true;
    EventRecorder<ChapterStateChanged> changes;
    HeadlessUi ui([&] { ChapterManager::Show(state, &open); });
    ui.Frames(3);
    EXPECT_THAT(ui.DrawnText(), ContainsRegex("first.*00:00:01.500.*00:00:10.000.*third.*01:00:00.000"));
    EXPECT_THAT(ui.LabelsWithSharedIds(), IsEmpty());

    // Index 1 is the row of the unnamed chapter. Gaining the focus is no change yet; only typing
    // is announced.
    ui.Click("##chapterName", 1);
    EXPECT_THAT(changes.Take(), IsEmpty());
    ui.Type("second");
    EXPECT_THAT(changes.Take(), Not(IsEmpty()));

    ui.Click("Delete", 0);
    EXPECT_THAT(state.chapters, ElementsAre(Field(&Chapter::name, "second"), Field(&Chapter::name, "third")));
    EXPECT_THAT(changes.Take(), SizeIs(1));
}
