/*
 * Saves projects and loads them again, with healthy files, files altered on purpose and writes
 * that break off. LoadWith changes one field inside the saved CBOR, which shows what loading mends
 * and what it refuses. SaveThenGrow and FileSizeLimit work as a pair: the first leaves a small
 * file on disk and a larger project in memory, the second makes the next save fail part of the
 * way, and the old file must survive.
 */
#include "ProjectFixture.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"

#include <sys/resource.h>

#include <csignal>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Lets no file grow past a size, which is how a full disk looks to a writer.
class FileSizeLimit
{
public:
    // Lowers only the soft limit, since a process may raise that again up to the hard one; the
    // destructor relies on this. The limit holds for the whole process, so an instance should live
    // no longer than the save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        const rlimit limit{bytes, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }

private:
    rlimit previous{};
};

struct ProjectFileTest : ProjectFixture
{
    /// Saves a small project, then makes it too large for `SmallDisk`.
    std::string SaveThenGrow()
    {
        OpenMedia();
        EXPECT_FALSE(project->Save().Any());
        Script(0).SetActions(OnePerSecond(std::vector(2000, 50)));
        project->Chapters().AddBookmark(1);
        return folder.Read("scene.qvxp");
    }

    /// Saves the project with one field of its `ProjectState` replaced, and loads that.
    bool LoadWith(const char* field, const nlohmann::json& value)
    {
        EXPECT_FALSE(project->Save().Any());
        auto states = Util::CborToJson(Util::AsBytes(folder.Read("scene.qvxp"))).value();
        states["ProjectState"]["State"][field] = value;
        return Fresh().Load(folder.Write("scene.qvxp", Util::AsText(Util::JsonToCbor(states))));
    }

    static constexpr rlim_t SmallDisk = 8192;
};

TEST_F(ProjectFileTest, LoadsWhatItSaved)
{
    folder.Write("scene.roll.funscript", ScriptText(20));
    OpenMedia();
    // A float time comes back exactly: 1234.5678 would become 1234.568 if it were rounded to
    // milliseconds as in a funscript file.
    const FunscriptArray actions{{0.1f, 0}, {1234.5678f, 100}};
    Script(0).SetActions(actions);
    Script(0).SetEnabled(false);
    project->SetActiveIdx(1);
    project->State().metadata.title = "題";
    project->Chapters().AddChapter(3, 100)->name = "intro";
    const ChapterState chapters = project->Chapters();
    ASSERT_FALSE(project->Save().Any());
    EXPECT_FALSE(project->HasUnsavedEdits());

    ASSERT_TRUE(Fresh().Load(folder / "scene.qvxp")) << project->ErrorText();
    EXPECT_THAT(Titles(), ElementsAre("scene", "scene.roll"));
    EXPECT_EQ(Script(0).Actions(), actions);
    EXPECT_FALSE(Script(0).IsEnabled());
    EXPECT_EQ(project->ActiveScript()->CurrentPath(), "scene.roll.funscript");
    EXPECT_EQ(project->State().metadata.title, "題");
    EXPECT_EQ(project->Chapters(), chapters);
    EXPECT_FALSE(project->HasUnsavedEdits());
}

TEST_F(ProjectFileTest, MendsWhatIsMerelyOutOfRange)
{
    OpenMedia();
    Script(0).SetEnabled(false);
    // Index 7 is beyond the single script, so loading falls back to 0, and the disabled script
    // comes back enabled.
    ASSERT_TRUE(LoadWith("activeScriptIdx", 7));
    EXPECT_EQ(project->State().activeScriptIdx, 0u);
    EXPECT_TRUE(Script(0).IsEnabled());

    ASSERT_TRUE(LoadWith("relativeMediaPath", "..\\media\\scene.mp4"));
    EXPECT_EQ(project->State().relativeMediaPath, "../media/scene.mp4");

    ASSERT_TRUE(LoadWith("binaryFunscriptData", nlohmann::json::binary({5, 0, 0, 0, 0})));
    EXPECT_THAT(Titles(), ElementsAre(""));
}

TEST_F(ProjectFileTest, RefusesADamagedFileWithAReasonAndCannotSaveOverIt)
{
    OpenMedia();
    project->Chapters().AddBookmark(1);
    EXPECT_FALSE(LoadWith("binaryFunscriptData", nlohmann::json::binary({6, 0, 0, 0, 1, 1})));
    EXPECT_THAT(project->ErrorText(), HasSubstr("damaged"));
    // The bookmark in the file was sound, but a refused file leaves no chapters or bookmarks
    // behind.
    EXPECT_EQ(project->Chapters(), ChapterState());

    const std::string damaged = folder.Read("scene.qvxp");
    // Even an explicit path does not let a project that failed to load write over the damaged
    // file.
    EXPECT_TRUE(project->Save(folder / "scene.qvxp", true).Any());
    EXPECT_EQ(folder.Read("scene.qvxp"), damaged);

    for (const auto& file : {folder / "missing.qvxp", folder.Write("empty.qvxp"), folder.Write("null.qvxp", "\xF6")}) {
        EXPECT_FALSE(Fresh().Load(file));
        EXPECT_THAT(project->ErrorText(), HasSubstr(file.string()));
    }
}

TEST_F(ProjectFileTest, AFullDiskLeavesTheOldFileWholeAndTheEditsUnsaved)
{
    const std::string before = SaveThenGrow();
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
    // save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The lambda lifts the limit before the checks run, as these may write output of their own.
    const Problems problems = [&] {
        const FileSizeLimit limit(SmallDisk);
        return project->Save();
    }();
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_THAT(problems.Text(), HasSubstr((folder / "scene.qvxp").string()));
    EXPECT_THAT(problems.Text(), HasSubstr(std::make_error_code(std::errc::file_too_large).message()));
    EXPECT_EQ(folder.Read("scene.qvxp"), before);
    // No half-written temporary file may be left behind.
    EXPECT_THAT(Util::ListFolder(folder.Path()), ElementsAre(media, folder / "scene.qvxp"));
    EXPECT_TRUE(Script(0).HasUnsavedEdits());
    Script(0).ClearUnsavedEdits();
    EXPECT_TRUE(project->HasUnsavedEdits()) << "the bookmark";
}

TEST_F(ProjectFileTest, BeingKilledHalfWayLeavesTheOldFileWhole)
{
    const std::string before = SaveThenGrow();
    const auto saveAndDie = [&] {
        const FileSizeLimit limit(SmallDisk);
        // Here the signal kills at the very write that crosses the limit, so no cleanup can run.
        // EXPECT_EXIT calls this in a child process, which leaves the limit and handler of the
        // test process untouched.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        (void)project->Save();
    };
    EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(folder.Read("scene.qvxp"), before);
}

} // namespace
