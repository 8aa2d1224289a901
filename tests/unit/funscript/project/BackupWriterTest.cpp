/*
 * Runs the backup writer with made-up times instead of waiting. UpdateAfter moves the timer and
 * the calendar by the same amount: the timer decides when a backup is due, the calendar names its
 * folder and file. The tests then list the run folder to see which backup is left.
 */
#include "funscript/project/BackupWriter.h"

#include "ProjectFixture.h"
#include "core/util/Paths.h"

#include <ctime>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

struct BackupWriterTest : ProjectFixture
{
    BackupWriterTest() { writer.RestartTimer({}); }

    /// The project was opened at 14:02:09 local time on 7 May 2024.
    void UpdateAfter(std::chrono::seconds elapsed)
    {
        std::tm opened{
            .tm_sec = 9, .tm_min = 2, .tm_hour = 14, .tm_mday = 7, .tm_mon = 4, .tm_year = 124, .tm_isdst = -1};
        writer.Update(*project, "/media/My Video .mp4", BackupWriter::Timer::time_point(elapsed),
                      BackupWriter::Calendar::from_time_t(std::mktime(&opened)) + elapsed);
    }

    BackupWriter writer{folder / "backup"};
    // Named after the first backup, 60 s past the opening at 14:02:09, and without the space
    // before the file's ending.
    std::filesystem::path runFolder = folder / "backup/My Video_20240507_140309";
};

TEST_F(BackupWriterTest, KeepsTheNewestOfOneBackupAMinute)
{
    // A minute has passed, but nothing is open yet, so no backup is written.
    UpdateAfter(60s);
    OpenMedia();
    Script(0).AddAction({1, 10});
    UpdateAfter(59s);
    EXPECT_FALSE(Util::PathExists(folder / "backup"));

    UpdateAfter(60s);
    UpdateAfter(119s);
    // The next one is due at 120 s, and the remaining half second is rounded up.
    EXPECT_EQ(writer.SecondsUntilNext(BackupWriter::Timer::time_point(119'500ms)), 1);
    EXPECT_THAT(Util::ListFolder(runFolder), ElementsAre(runFolder / "My Video_14-03-09.qvxp.backup"));

    const auto notes = folder.Write(runFolder / "notes.txt", "");
    const auto newest = runFolder / "My Video_14-04-09.qvxp.backup";
    UpdateAfter(120s);
    EXPECT_THAT(Util::ListFolder(runFolder), ElementsAre(newest, notes));
    EXPECT_TRUE(project->HasUnsavedEdits());
    EXPECT_EQ(project->Path(), folder / "scene.qvxp");

    ASSERT_TRUE(Fresh().Load(newest));
    EXPECT_EQ(Script(0).Actions().size(), 1u);
}

TEST_F(BackupWriterTest, AFailedBackupKeepsThePreviousOne)
{
    OpenMedia();
    UpdateAfter(60s);
    // A folder with the name of the next backup makes writing it fail.
    std::filesystem::create_directory(runFolder / "My Video_14-04-09.qvxp.backup");
    UpdateAfter(120s);
    EXPECT_TRUE(Util::FileExists(runFolder / "My Video_14-03-09.qvxp.backup"));
}

} // namespace
