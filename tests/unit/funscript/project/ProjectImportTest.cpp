/*
 * Imports small projects from a script or a media file and checks what comes out. A test writes
 * files into the fixture's folder, opens them, and compares script titles in their order, points,
 * metadata and error text. The files must be on disk before the import, which also looks beside
 * the given file for more scripts. Points can come from the main document, its channels, its axes
 * and sibling files, and the tests pin down which script gets which file name when these meet.
 */
#include "ProjectFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;

namespace {

using ProjectImportTest = ProjectFixture;

// A sibling is matched by the stem of the main script, a dot and a further suffix. The project
// lists siblings in an order of its own: written as surge, twist, pitch, roll, they come out as
// roll, pitch, twist, surge.
TEST_F(ProjectImportTest, AFunscriptBringsItsMediaMetadataAndSiblings)
{
    const auto script = folder.Write("scene.funscript", R"({"actions": [{"at": 1500, "pos": 9}],
        "metadata": {"title": "Main", "bookmarks": [{"name": "b", "time": "00:00:02"}]}})");
    // The last three are near misses: no dot after the stem, nothing after the dot, and a
    // different case in the first letter.
    for (const char* stem :
         {"scene.surge", "scene.twist", "scene.pitch", "scene.roll", "scenery", "scene.", "Scene.a"}) {
        folder.Write(stem + std::string(".funscript"), R"({"actions": [], "metadata": {"title": "Other"}})");
    }
    ASSERT_TRUE(project->ImportFromFunscript(script));

    EXPECT_THAT(Titles(), ElementsAre("scene", "scene.roll", "scene.pitch", "scene.twist", "scene.surge"));
    // Files count time in milliseconds and scripts in seconds, so 1500 becomes 1.5.
    EXPECT_EQ(Script(0).Actions(), (FunscriptArray{{1.5f, 9}}));
    EXPECT_EQ(project->Path(), folder / "scene.qvxp");
    EXPECT_EQ(project->State().relativeMediaPath, "scene.mp4");
    // The siblings carry the title "Other", which must not replace the title from the main script.
    EXPECT_EQ(project->State().metadata.title, "Main");
    EXPECT_EQ(project->Chapters().bookmarks.size(), 1u);
    EXPECT_EQ(project->ErrorText(), "");
    EXPECT_FALSE(project->HasUnsavedEdits());
}

// Scripts from channels come before scripts from axes, and roll precedes twist although the
// document names twist first. A channel that is not an object, such as 1, gives no script. The
// axis id L1 turns into the name surge, while X9 stays as it is and a missing id becomes "axis".
TEST_F(ProjectImportTest, ChannelsAndAxesBecomeScriptsBesideTheMainOne)
{
    folder.Write("scene.funscript", R"({"actions": [],
        "channels": {"twist": {"actions": []}, "roll": {"actions": []}, "broken": 1, "x/../../up": {"actions": []}},
        "axes": [{"id": "L1", "actions": [{"at": 0, "pos": 4}]}, {"id": "X9", "actions": []}, {"actions": []}]})");
    OpenMedia();
    EXPECT_THAT(Titles(), ElementsAre("scene", "scene.roll", "scene.twist", "scene.x_.._.._up", "scene.surge",
                                      "scene.X9", "scene.axis"));
    // Slashes become underscores, so a channel name from the document cannot lead the script's
    // path out of the folder.
    EXPECT_EQ(Script(3).CurrentPath(), "scene.x_.._.._up.funscript");
    EXPECT_EQ(Script(4).Actions(), (FunscriptArray{{0, 4}}));
}

// Sources that want the same name and hold the same points share one script. Different points go
// to a numbered name, and the number skips those that an existing file already uses.
TEST_F(ProjectImportTest, NoTwoScriptsWriteToOneFileAndEveryPointReadIsKeptOnce)
{
    const std::string a = R"([{"at": 1000, "pos": 10}])";
    const std::string b = R"([{"at": 2000, "pos": 20}])";
    const auto actions = [](const std::string& list) { return R"({"actions": )" + list + "}"; };
    const FunscriptArray pointsA{{1, 10}};
    const FunscriptArray pointsB{{2, 20}};
    // Pairs of title and points in project order. The main script is left out because its own list
    // of actions is empty in these cases.
    const auto scriptsAfterTheMainOne = [&] {
        std::vector<std::pair<std::string, FunscriptArray>> read;
        for (const auto& script : std::span(project->Funscripts()).subspan(1)) {
            read.emplace_back(script->Title(), script->Actions());
        }
        return read;
    };
    struct Case
    {
        std::string document;
        // Stem and text of each file to write beside the main script.
        std::vector<std::pair<std::string, std::string>> siblings;
        std::vector<std::pair<std::string, FunscriptArray>> scripts; ///< After the main one.
    };
    // In the third case four axes ask for roll: the first gets it, the second differs and becomes
    // roll-2, the third repeats the second and the fourth is empty, so neither adds a script. In
    // the fourth case the axis cannot become roll-2, since that file exists, and takes roll-3; the
    // file scene.roll finds its name held by the channel and moves on to roll-4.
    const Case cases[] = {
        {R"({"actions": [], "channels": {"roll": )" + actions(a) + "}}",
         {{"scene.roll", actions(a)}},
         {{"scene.roll", pointsA}}},
        {R"({"actions": [], "channels": {"roll": )" + actions(a) + "}}",
         {{"scene.roll", actions(b)}},
         {{"scene.roll", pointsA}, {"scene.roll-2", pointsB}}},
        {R"({"actions": [], "axes": [{"id": "R1", "actions": )" + a + R"(}, {"id": "R1", "actions": )" + b +
             R"(}, {"id": "R1", "actions": )" + b + R"(}, {"id": "R1", "actions": []}]})",
         {},
         {{"scene.roll", pointsA}, {"scene.roll-2", pointsB}}},
        // A numbered file that exists keeps its name, and so does every script.
        {R"({"actions": [], "channels": {"roll": )" + actions(a) + R"(}, "axes": [{"id": "R1", "actions": )" + b +
             "}]}",
         {{"scene.roll-2", R"({"actions": [{"at": 4000, "pos": 40}]})"},
          {"scene.roll", R"({"actions": [{"at": 3000, "pos": 30}]})"}},
         {{"scene.roll", pointsA},
          {"scene.roll-3", pointsB},
          {"scene.roll-4", {{3, 30}}},
          {"scene.roll-2", {{4, 40}}}}},
        // An unreadable file adds no empty script where another writes.
        {R"({"actions": [], "channels": {"roll": )" + actions(a) + "}}",
         {{"scene.roll", "{"}},
         {{"scene.roll", pointsA}}},
        // An empty channel takes the points of the file that it would write over.
        {R"({"actions": [], "channels": {"roll": {"actions": []}}})",
         {{"scene.roll", actions(a)}},
         {{"scene.roll", pointsA}}},
    };
    for (const auto& [document, siblings, scripts] : cases) {
        // What the exports of the previous case wrote would otherwise be read as siblings in the
        // next one. The media stays, as it is what gets opened.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path() != media) {
                std::filesystem::remove(entry.path());
            }
        }
        folder.Write("scene.funscript", document);
        for (const auto& [stem, text] : siblings) {
            folder.Write(stem + ".funscript", text);
        }
        OpenMedia();
        EXPECT_EQ(scriptsAfterTheMainOne(), scripts) << document;
        // Merging and numbering scripts during the import does not count as an edit.
        EXPECT_FALSE(project->HasUnsavedEdits()) << document;
        EXPECT_FALSE(project->ExportFunscripts().Any()) << document;
        EXPECT_FALSE(project->ExportCombined2_0().Any()) << document;

        // What the exports wrote reads back as the same scripts, the channels first.
        OpenMedia();
        EXPECT_THAT(scriptsAfterTheMainOne(), UnorderedElementsAreArray(scripts)) << document;
    }
}

// The template fills in the metadata of a project whose media has no script yet. Once a script
// exists, its own metadata counts, even if that is empty.
TEST_F(ProjectImportTest, OnlyMediaWithoutAScriptStartsFromTheTemplate)
{
    const FunscriptMetadata metadataTemplate{.creator = "me", .duration = 99};
    ASSERT_TRUE(Fresh().ImportFromMedia(media, metadataTemplate));
    // The creator is taken over, but the template's duration of 99 is not.
    EXPECT_EQ(project->State().metadata, (FunscriptMetadata{.creator = "me"}));
    EXPECT_EQ(Script(0).CurrentPath(), "scene.funscript");
    EXPECT_EQ(project->ErrorText(), "");
    EXPECT_FALSE(project->HasUnsavedEdits());

    // The same media and template again, now with a script beside the media.
    folder.Write("scene.funscript", ScriptText(1));
    ASSERT_TRUE(Fresh().ImportFromMedia(media, metadataTemplate));
    EXPECT_EQ(project->State().metadata, FunscriptMetadata());
}

// An import that fails returns false, leaves the project invalid and names the cause. The script
// "alone" finds no media although alone.MP4 lies beside it, because the upper-case extension is
// not accepted, as the last case shows directly.
TEST_F(ProjectImportTest, EveryFailureGivesItsReason)
{
    folder.Write("alone.MP4");
    // The calls to Write run while the array is built, so these files exist before the first
    // import.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "missing.funscript", "find file"},
        {folder.Write("scene.funscript", "{"), "Failed to load funscript."},
        {folder.Write("alone.funscript", ScriptText(1)), "Failed to find media for funscript."},
        {folder / "missing.mkv", "find file"},
        {folder / "alone.MP4", "Unsupported media file extension."},
    };
    for (const auto& [file, reason] : cases) {
        // A new project for each case, so that an error text left by the previous one cannot
        // satisfy the check.
        Fresh();
        EXPECT_FALSE(file.extension() == ".funscript" ? project->ImportFromFunscript(file)
                                                      : project->ImportFromMedia(file));
        EXPECT_FALSE(project->IsValid());
        EXPECT_THAT(project->ErrorText(), HasSubstr(reason));
    }
}

// Unlike an import from the broken script itself, which fails, opening its media goes on with an
// empty script and reports the path of the file.
TEST_F(ProjectImportTest, AnUnreadableScriptOfTheMediaIsReportedAndOpensEmpty)
{
    // One text is cut off in the middle; the other is valid JSON but has no actions, and its
    // channel is not an object.
    for (const char* text : {"{\"actions\": [", R"({"channels": {"roll": 1}})"}) {
        const auto script = folder.Write("scene.funscript", text);
        OpenMedia();
        EXPECT_THAT(Titles(), ElementsAre("scene"));
        EXPECT_THAT(project->ErrorText(), HasSubstr(script.string()));
    }
}

TEST_F(ProjectImportTest, AVideoAddedByMistakeIsNeitherReadNorMadeTheTargetOfAnExport)
{
    OpenMedia();
    // Grows the file to 2^40 bytes, so that an attempt to read it whole could not go unnoticed.
    // The shift needs a 64-bit operand, as 40 exceeds the width of an int.
    std::filesystem::resize_file(media, uint64_t{1} << 40);

    EXPECT_THAT(project->AddFunscript(media).Text(), HasSubstr(media.string()));
    EXPECT_THAT(Titles(), ElementsAre("scene"));
}

// The limit applies when a script is added, so a project filled up to it can still be saved and
// loaded again.
TEST_F(ProjectImportTest, RefusesTheScriptThatWouldMakeTheProjectUnloadable)
{
    OpenMedia();
    // The size grows with each script added, which makes it a source of unique names. The files do
    // not exist, and adding them works all the same.
    while (project->Funscripts().size() < Project::MaxScripts) {
        const auto name = "more" + std::to_string(project->Funscripts().size()) + ".funscript";
        ASSERT_FALSE(project->AddFunscript(folder / name).Any());
    }
    EXPECT_THAT(project->AddFunscript(folder / "extra.funscript").Text(), HasSubstr("at most 100"));
    ASSERT_FALSE(project->Save().Any());
    EXPECT_TRUE(Fresh().Load(folder / "scene.qvxp"));
}

} // namespace
