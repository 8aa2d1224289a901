/*
 * Exports a chapter as a clip with its scripts, and checks the cut positions, the files and the
 * reported problems. CutScript is tested by itself with numbers. The fixture's Export always asks
 * for the seconds 2 to 5 of `media`, writing into the folder `out`. One test runs the real ffmpeg,
 * while the others put fake programs in its place to see its arguments or make it fail.
 */
#include "media/chapters/ClipExport.h"

#include "core/util/Paths.h"
#include "funscript/project/ProjectFixture.h"
#include "support/FakePrograms.h"
#include "support/RunProgram.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using namespace testing;

namespace {

TEST(ClipExport, CutsAScriptToTheChapterWithThePositionsAtItsEnds)
{
    // The cut runs from 10 to 20 and its times start at 0. In the first row, 10 lies halfway from
    // 0 to 100, which gives 50, and 20 lies halfway from 100 at 12 to 20 at 28, which gives 60. An
    // action on an end is not doubled, and outside the script its nearest position is held.
    const struct
    {
        const char* name;
        FunscriptArray script;
        FunscriptArray cut;
    } cases[] = {
        {"between actions", {{8.f, 0}, {12.f, 100}, {28.f, 20}}, {{0.f, 50}, {2.f, 100}, {10.f, 60}}},
        {"on actions", {{10.f, 5}, {20.f, 95}, {21.f, 0}}, {{0.f, 5}, {10.f, 95}}},
        {"around the script", {{12.f, 30}, {14.f, 70}}, {{0.f, 30}, {2.f, 30}, {4.f, 70}, {10.f, 70}}},
        {"before the script", {{30.f, 30}, {40.f, 70}}, {{0.f, 30}, {10.f, 30}}},
        {"no actions", {}, {{0.f, 0}, {10.f, 0}}},
    };
    for (const auto& [name, script, cut] : cases) {
        EXPECT_EQ(ClipExport::CutScript(Funscript(script), {10.f, 20.f}), cut) << name;
    }
}

class ClipExportTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        // The positions 10 and 90 tell in an exported file which script it came from.
        folder.Write("scene.funscript", ScriptText(10));
        folder.Write("scene.roll.funscript", ScriptText(90));
        OpenMedia();
    }

    Problems Export(const std::string& chapterName)
    {
        return ClipExport::ExportClip({2.f, 5.f, chapterName}, *project, media, out.Path());
    }

    std::vector<std::string> Exported() const
    {
        std::vector<std::string> names;
        for (const fs::path& file : Util::ListFolder(out.Path())) {
            names.push_back(file.filename());
        }
        return names;
    }

    TempFolder out;
};

TEST_F(ClipExportTest, WritesAClipThatPlaysAndACutOfEachScript)
{
    // `-g 1` makes each frame a key frame. The export copies the streams without encoding, so it
    // can start a clip only at a key frame.
    RunProgram({"ffmpeg", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x36:rate=10", "-f", "lavfi", "-i", "sine", "-t",
                "8", "-g", "1", media});
    project->State().metadata.creator = "someone";
    project->Chapters().AddBookmark(3.f);
    out.Write("intro_scene.mp4", "an earlier export");

    EXPECT_EQ(Export("intro").Text(), "");
    EXPECT_THAT(Exported(), ElementsAre("intro_scene.funscript", "intro_scene.mp4", "intro_scene.roll.funscript"));
    const std::string duration = RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", out / "intro_scene.mp4"});
    EXPECT_NEAR(std::stod(duration), 3.0, 0.15);

    const auto roll = nlohmann::json::parse(out.Read("intro_scene.roll.funscript"));
    EXPECT_EQ(roll["actions"].dump(), R"([{"at":0,"pos":90},{"at":3000,"pos":90}])");
    EXPECT_EQ(roll["metadata"]["creator"], "someone");
    // The bookmark at 3 seconds belongs to the time of the whole video and must not get into the
    // clip's script.
    EXPECT_THAT(roll.dump(), Not(HasSubstr("00:00:03")));
}

TEST_F(ClipExportTest, NoNameLeadsOutOfTheFolderOrReadsAsAnOption)
{
    using namespace std::string_literals;
    FakePrograms programs;
    programs.Install("ffmpeg", "");
    // ffmpeg would take the dash for an option and `concat:` for a protocol. The `./` in front
    // rules out both.
    media = "-concat:a.mp4";

    // Without the `s` suffix the name would end at its zero byte. Both slashes, the backslash and
    // the zero byte become underscores, while the dots may stay.
    EXPECT_EQ(Export("/../a\\b\0c"s).Text(), "");
    EXPECT_THAT(Exported(), ElementsAre("_.._a_b_c_scene.funscript", "_.._a_b_c_scene.roll.funscript"));
    EXPECT_THAT(programs.Calls("ffmpeg"),
                ElementsAre(ElementsAre("-y", "-ss", "2.000000", "-to", "5.000000", "-i", "./-concat:a.mp4", "-vcodec",
                                        "copy", "-acodec", "copy", (out / "_.._a_b_c_-concat:a.mp4").string())));
}

TEST_F(ClipExportTest, TellsOfEveryFailureAndWritesWhatItCan)
{
    FakePrograms programs;
    // Waits for an answer, and says more than a pipe holds.
    programs.Install("ffmpeg", "read answer; seq 100000; seq 100000 >&2; echo No space left >&2; exit 1");
    // A folder in the place of the first script makes writing it fail, but the second script must
    // still be written.
    fs::create_directory(out / "a_scene.funscript");
    EXPECT_THAT(Export("a").Text(), AllOf(HasSubstr("a_scene.funscript"), HasSubstr("a_scene.mp4"),
                                          HasSubstr("No space left"), Not(HasSubstr("100000"))));
    EXPECT_TRUE(fs::exists(out / "a_scene.roll.funscript"));

    FakePrograms none;
    none.HideRealPrograms();
    // Both scripts now have the same file name, so both would become b_scene.funscript. The first
    // one, with position 10, must not be overwritten.
    Script(1).SetPath("elsewhere/scene.funscript");
    EXPECT_THAT(Export("b").Text(), AllOf(HasSubstr("ffmpeg could not be started"), HasSubstr("the same file")));
    EXPECT_THAT(out.Read("b_scene.funscript"), HasSubstr(R"("pos":10)"));
}

} // namespace
