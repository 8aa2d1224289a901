/*
 * Opens media in a temporary folder, adds scripts and compares the files that the project's export
 * methods write. OpenWith gives each script a position equal to its index, so an exported text
 * shows which script it came from. Beyond the text, the tests follow the path of a script, which a
 * failed export leaves alone, and the unsaved marks, which no export clears once the project has a
 * file of its own. Problems come back as a value, and an empty text means that the export went
 * through.
 */
#include "ProjectFixture.h"
#include "core/util/Paths.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

struct ProjectExportTest : ProjectFixture
{
    /// Opens the media with a further script for each stem. Script `i` gets one unsaved action of position `i`.
    void OpenWith(std::initializer_list<std::string> stems)
    {
        OpenMedia();
        for (const std::string& stem : stems) {
            ASSERT_FALSE(project->AddFunscript(folder / (stem + ".funscript")).Any());
        }
        int position = 0;
        for (const auto& script : project->Funscripts()) {
            script->AddAction({1, position++});
        }
    }

    // Drops the opening brace of ScriptText, so that the rest matches the end of a document that
    // has version and metadata before its actions.
    static std::string Actions(int position) { return ScriptText(position).substr(1); }
};

TEST_F(ProjectExportTest, WritesEachScriptToItsOwnFileOrIntoAFolder)
{
    OpenWith({"scene.roll"});
    project->State().metadata.title = "T";
    EXPECT_EQ(project->ExportFunscripts().Text(), "");
    EXPECT_THAT(folder.Read("scene.funscript"),
                StartsWith(R"({"version":"1.0","metadata":{"type":"basic","title":"T")"));
    EXPECT_THAT(folder.Read("scene.roll.funscript"), EndsWith(Actions(1)));
    EXPECT_FALSE(project->HasUnsavedEdits());

    std::filesystem::create_directory(folder / "out");
    EXPECT_EQ(project->ExportFunscriptsTo(folder / "out").Text(), "");
    EXPECT_EQ(folder.Read("out/scene.roll.funscript"), folder.Read("scene.roll.funscript"));
    // Exporting into a folder writes copies: the script keeps the path next to the media.
    EXPECT_EQ(Script(1).CurrentPath(), "scene.roll.funscript");
}

TEST_F(ProjectExportTest, AScriptTakesItsNewPathOnlyOnceItIsWritten)
{
    OpenWith({});
    // The folder out does not exist yet, so the write fails; the path and the unsaved mark must
    // then stay as they were.
    EXPECT_THAT(project->ExportFunscript(folder / "out/new.funscript", Script(0)).Text(),
                HasSubstr("out/new.funscript"));
    EXPECT_EQ(Script(0).CurrentPath(), "scene.funscript");
    EXPECT_TRUE(Script(0).HasUnsavedEdits());

    std::filesystem::create_directory(folder / "out");
    EXPECT_EQ(project->ExportFunscript(folder / "out/new.funscript", Script(0)).Text(), "");
    EXPECT_EQ(Script(0).CurrentPath(), "out/new.funscript");
    EXPECT_FALSE(Script(0).HasUnsavedEdits());
}

TEST_F(ProjectExportTest, OnceTheProjectHasAFileOnlySavingClearsItsUnsavedMarks)
{
    namespace fs = std::filesystem;
    const std::function<Problems()> exports[] = {
        [&] { return project->ExportFunscripts(); },
        [&] { return project->ExportFunscriptsTo(folder / "out"); },
        [&] { return project->ExportFunscript(folder / "out/other.funscript", Script(0)); },
    };
    fs::create_directory(folder / "out");
    OpenWith({});
    // A bookmark goes into the exported metadata, so the export may clear its mark too.
    project->Chapters().AddBookmark(1);
    EXPECT_EQ(project->ExportFunscripts().Text(), "");
    EXPECT_FALSE(project->HasUnsavedEdits()) << "nothing but the exported file holds the work yet";
    project->State().relativeMediaPath = "other.mp4";
    EXPECT_EQ(project->ExportFunscripts().Text(), "");
    EXPECT_TRUE(project->HasUnsavedEdits()) << "no exported file holds the media";

    ASSERT_FALSE(project->Save().Any());
    Script(0).AddAction({2, 0});
    project->Chapters().AddBookmark(5);
    project->Update();
    // The moment is taken once and compared after each export and Update, so an export must not
    // restart the count of unsaved time.
    const auto since = project->UnsavedSince();
    for (const auto& exportScripts : exports) {
        EXPECT_EQ(exportScripts().Text(), "");
        EXPECT_TRUE(Script(0).HasUnsavedEdits());
        project->Update();
        EXPECT_EQ(project->UnsavedSince(), since);
    }
    Script(0).ClearUnsavedEdits();
    EXPECT_TRUE(project->HasUnsavedEdits()) << "the bookmark";
}

TEST_F(ProjectExportTest, AChosenPathWithoutTheEndingGetsItSoThatEveryExportWritesOneFile)
{
    OpenWith({});
    folder.Write("old.funscript", ScriptText(9));
    for (const char* chosen : {"new", "old"}) {
        // Both names lack the ending. The path old has to find old.funscript and load its position
        // 9, while new has no file yet.
        ASSERT_FALSE(project->AddFunscript(folder / chosen).Any());
    }
    EXPECT_EQ(project->ExportFunscript(folder / "renamed", Script(0)).Text(), "");
    EXPECT_THAT(Titles(), ElementsAre("renamed", "new", "old"));
    EXPECT_THAT(PositionsOf(Script(2).Actions()), ElementsAre(9));

    const std::vector<std::string> paths = {"renamed.funscript", "new.funscript", "old.funscript"};
    // Paths are checked as they stand and again after saving and loading, so the ending must be
    // part of what the project stores.
    for (const bool reopen : {false, true}) {
        for (size_t index = 0; index < paths.size(); ++index) {
            EXPECT_EQ(Script(index).CurrentPath(), paths[index]) << reopen;
        }
        ASSERT_FALSE(project->Save().Any());
        ASSERT_TRUE(Fresh().Load(folder / "scene.qvxp"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "renamed"));
    EXPECT_THAT(folder.Read("renamed.funscript"), EndsWith(Actions(0)));
}

TEST_F(ProjectExportTest, CombinesScriptsAsChannelsOrAxes)
{
    OpenWith({"scene.roll", "extra"});
    EXPECT_EQ(project->ExportCombined1_1().Text(), "");
    // The script for roll gets the axis id R1. There is no such id for extra, so its own name
    // stands in.
    EXPECT_THAT(folder.Read("scene.funscript"), EndsWith(R"("axes":[{"actions":[{"at":1000,"pos":1}],"id":"R1"},)"
                                                         R"({"actions":[{"at":1000,"pos":2}],"id":"extra"}]})"));
    EXPECT_EQ(project->ExportCombined2_0().Text(), "");
    EXPECT_THAT(folder.Read("scene.funscript"), StartsWith(R"({"version":"2.0")"));
    EXPECT_THAT(folder.Read("scene.funscript"),
                EndsWith(R"("channels":{"extra":)" + ScriptText(2) + R"(,"roll":)" + ScriptText(1) + "}}"));
    // A combined export leaves the script's unsaved mark alone.
    EXPECT_TRUE(Script(0).HasUnsavedEdits());
}

TEST_F(ProjectExportTest, OfTwoScriptsWithOneFileOrChannelTheFirstIsWrittenButEachGetsAnAxis)
{
    // An import makes no such pair, but the project window may give a script the file of another.
    OpenWith({"scene.roll", "moved"});
    Script(2).SetPath("scene.roll.funscript");
    EXPECT_THAT(project->ExportFunscripts().Text(), HasSubstr("scene.roll.funscript"));
    EXPECT_THAT(folder.Read("scene.roll.funscript"), EndsWith(Actions(1)));
    // Script 1 comes first and is written, so its mark goes; script 2 reaches no file and must
    // stay unsaved.
    EXPECT_FALSE(Script(1).HasUnsavedEdits());
    EXPECT_TRUE(Script(2).HasUnsavedEdits());

    EXPECT_THAT(project->ExportCombined2_0().Text(), HasSubstr("same channel"));
    EXPECT_THAT(folder.Read("scene.funscript"), HasSubstr(R"("pos":1)"));
    EXPECT_THAT(folder.Read("scene.funscript"), Not(HasSubstr(R"("pos":2)")));

    // Axes form a list, where two entries may share the id R1, while channels are keys of an
    // object and hold one script each.
    EXPECT_EQ(project->ExportCombined1_1().Text(), "");
    EXPECT_THAT(folder.Read("scene.funscript"), EndsWith(R"("axes":[{"actions":[{"at":1000,"pos":1}],"id":"R1"},)"
                                                         R"({"actions":[{"at":1000,"pos":2}],"id":"R1"}]})"));
}

TEST_F(ProjectExportTest, AnEmptyScriptNeverReplacesAnUnreadableFileEvenAfterReopening)
{
    // The trailing comma makes the text invalid JSON, though a person could still mend it. The
    // script opened from it is empty, and exporting that would destroy the text.
    const std::string repairable = ScriptText(7) + ",";
    folder.Write("scene.funscript", repairable);
    OpenMedia();
    ASSERT_FALSE(project->Save().Any());
    ASSERT_TRUE(Fresh().Load(folder / "scene.qvxp"));

    EXPECT_TRUE(project->ExportFunscripts().Any());
    EXPECT_TRUE(project->ExportCombined2_0().Any());
    EXPECT_EQ(folder.Read("scene.funscript"), repairable);

    // With an action in it the script may replace the file. From then on the file is readable, and
    // the last export may write an empty list.
    Script(0).AddAction({1, 3});
    EXPECT_FALSE(project->ExportFunscripts().Any());
    Script(0).SetActions({});
    EXPECT_FALSE(project->ExportFunscripts().Any()) << "a readable file may be emptied";
}

TEST_F(ProjectExportTest, AnInvalidProjectWritesNothing)
{
    const auto script = folder.Write("alone.funscript", ScriptText(1));
    // No media of the same name lies beside this script, so the import fails and the project stays
    // invalid.
    ASSERT_FALSE(project->ImportFromFunscript(script));
    EXPECT_TRUE(project->Save().Any());
    EXPECT_TRUE(project->ExportFunscripts().Any());
    EXPECT_TRUE(project->ExportCombined1_1().Any());
    EXPECT_TRUE(project->ExportFunscript(folder / "other.funscript", Script(0)).Any());
    // Neither a project file nor other.funscript may have appeared.
    EXPECT_THAT(Util::ListFolder(folder.Path()), ElementsAre(script, media));
    EXPECT_EQ(folder.Read("alone.funscript"), ScriptText(1));
}

} // namespace
