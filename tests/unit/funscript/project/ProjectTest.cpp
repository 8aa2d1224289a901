/*
 * Exercises an open project: what counts as an unsaved edit and since when, which script is active
 * after removals, and how paths relate to the media's folder. Edits to chapters, metadata and the
 * media path are made directly on the project's state, and the project has to notice them by
 * itself. Saving makes the current state the one that later edits are measured against.
 */
#include "ProjectFixture.h"
#include "funscript/script/FunscriptEvents.h"
#include "support/EventRecorder.h"

using testing::ElementsAre;

namespace {

using ProjectTest = ProjectFixture;

TEST_F(ProjectTest, ChaptersBookmarksMetadataAndMediaCountAsEditsButTheDurationDoesNot)
{
    // The order matters: the last edit recolours the chapter that the one before it added.
    const std::function<void()> edits[] = {
        [&] { project->State().metadata.tags.push_back("tag"); },
        [&] { project->State().relativeMediaPath = "other.mp4"; },
        [&] { project->Chapters().AddBookmark(5); },
        [&] { project->Chapters().AddChapter(5, 100); },
        [&] { project->Chapters().chapters.front().color.Value.x = 0.125f; },
    };
    OpenMedia();
    for (const auto& edit : edits) {
        // Changed anew in each round, before the edit, to show that the duration alone leaves the
        // project clean.
        project->State().metadata.duration += 10;
        EXPECT_FALSE(project->HasUnsavedEdits());
        edit();
        EXPECT_TRUE(project->HasUnsavedEdits());
        ASSERT_FALSE(project->Save().Any());
    }

    const ProjectId closed = project->Id();
    EXPECT_NE(Fresh().Id(), closed);
    EXPECT_EQ(project->Chapters(), ChapterState());
    EXPECT_FALSE(project->HasUnsavedEdits());
}

TEST_F(ProjectTest, TellsTheTimeOfTheOldestUnsavedEdit)
{
    OpenMedia();
    ASSERT_FALSE(project->AddFunscript(folder / "second.funscript").Any());
    // Script 1 is edited before script 0 and before the bookmark, so its time is the one the
    // project must report.
    Script(1).AddAction({1, 0});
    Script(0).AddAction({1, 0});
    project->Chapters().AddBookmark(1);
    project->Update();
    const EditTime afterUpdate = EditTimeNow();
    EXPECT_EQ(project->UnsavedSince(), Script(1).UnsavedSince());

    // With both scripts clean, only the bookmark is left. Its time must date from the first
    // Update, not from the second.
    Script(0).ClearUnsavedEdits();
    Script(1).ClearUnsavedEdits();
    project->Update();
    EXPECT_LE(project->UnsavedSince().value(), afterUpdate);
}

TEST_F(ProjectTest, RemovingAScriptKeepsTheActiveOneOrEnablesItsSuccessor)
{
    OpenMedia();
    for (const char* name : {"a.funscript", "b.funscript", "c.funscript"}) {
        ASSERT_FALSE(project->AddFunscript(folder / name).Any());
    }
    EventRecorder<FunscriptRemovedEvent> removals;
    // Drops what was recorded before the removals under test.
    removals.Take();
    project->SetActiveIdx(2);
    // Disabled here so that its enabling, when it becomes active below, can be seen.
    Script(1).SetEnabled(false);

    // Of the scripts scene, a, b, c, index 4 does not exist and raises no event, 3 removes c, and
    // 0 removes scene. The last shifts b from index 2 to 1, and b must stay active.
    for (const size_t index : {4, 3, 0}) {
        project->RemoveFunscript(index);
        EXPECT_EQ(project->ActiveScript()->Title(), "b");
    }
    project->RemoveFunscript(1);
    EXPECT_EQ(project->ActiveScript(), project->FindFunscriptByFileName("a.funscript"));
    EXPECT_TRUE(project->ActiveScript()->IsEnabled());
    project->RemoveFunscript(0);
    EXPECT_EQ(project->ActiveScript(), nullptr);

    const auto named = [](const char* name) { return testing::Field(&FunscriptRemovedEvent::name, name); };
    EXPECT_THAT(removals.Take(), ElementsAre(named("c"), named("scene"), named("b"), named("a")));
}

// The media is opened through link, which points to deep/real. From there scene.mp4 is two folders
// up; counting from the link's own place would give "../scene.mp4", which the system resolves to
// deep/scene.mp4. The script is a link too, yet it keeps its own name instead of that of its
// target.
TEST_F(ProjectTest, RelativePathsLeadBackToTheFileThroughALinkedFolder)
{
    const auto real = folder.Write("deep/real/clip.mp4").parent_path();
    std::filesystem::create_directory_symlink(real, folder / "link");
    std::filesystem::create_symlink(folder.Write("blob", ScriptText(1)), real / "clip.funscript");
    ASSERT_TRUE(project->ImportFromMedia(folder / "link/clip.mp4"));

    EXPECT_EQ(Script(0).CurrentPath(), "clip.funscript");
    EXPECT_EQ(project->MakePathRelative(media), "../../scene.mp4");
    EXPECT_TRUE(equivalent(project->MakePathAbsolute("../../scene.mp4"), media));
    EXPECT_EQ(project->MakePathAbsolute(media), media);
}

} // namespace
