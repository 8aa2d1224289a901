/*
 * Checks that replacing a file either succeeds completely or leaves the old content, and that both
 * reading and writing refuse what isn't a regular file. Write returns an error code, which counts
 * as false on success, so EXPECT_FALSE means that the write worked. Running out of space is
 * simulated in child processes through a file size limit, which leaves the test process itself
 * unlimited.
 */
#include "platform/Files.h"

#include "core/util/Bytes.h"
#include "core/util/Paths.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace fs = std::filesystem;

using testing::ElementsAre;

namespace {

std::error_code Write(const fs::path& path, std::string_view text)
{
    return Platform::WriteFileSafely(path, Util::AsBytes(text));
}

/// For a death test's child: the disk is full after 1000 bytes, at which point the system sends SIGXFSZ.
void WritePastTheEndOfTheDisk(const fs::path& path, void (*onSignal)(int))
{
    std::signal(SIGXFSZ, onSignal);
    // Of the 5000 bytes, 1000 fit. With the signal ignored, the write beyond them fails with
    // EFBIG, which is file_too_large.
    const rlimit limit = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Ends the forked child at once, without running the exit handlers it shares with the test
    // process.
    _exit(Write(path, std::string(5000, 'x')) == std::errc::file_too_large ? 0 : 1);
}

} // namespace

TEST(Files, AWriteGoesThroughLinksAndKeepsThePermissions)
{
    const TempFolder folder;
    // Longer than its replacement, so a file overwritten in place without being cut would show a
    // leftover tail.
    const fs::path file = folder.Write("real/file", "a longer old content");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real/file", folder / "link");
    fs::create_symlink("real/new", folder / "dangling");

    EXPECT_FALSE(Write(folder / "link", "new"));
    EXPECT_FALSE(Write(folder / "dangling", "made"));

    EXPECT_EQ(folder.Read("real/file"), "new");
    EXPECT_EQ(folder.Read("real/new"), "made");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The exact listing also proves that no temporary file remains beside the two.
    EXPECT_THAT(Util::ListFolder(folder / "real"), ElementsAre(file, folder / "real/new"));
}

TEST(Files, TheLongestNameCanBeWritten)
{
    const TempFolder folder;
    // 255 bytes is the usual limit for a name on Linux, so a temporary name made by lengthening
    // this one would fail.
    EXPECT_FALSE(Write(folder / std::string(255, 'n'), "content"));
}

TEST(Files, AFullDiskOrAKillHalfWayLeavesTheOldFileWhole)
{
    const TempFolder folder;
    const fs::path file = folder.Write("work", "hours of it");

    EXPECT_EXIT(WritePastTheEndOfTheDisk(file, SIG_IGN), testing::ExitedWithCode(0), "");
    EXPECT_THAT(Util::ListFolder(folder.Path()), ElementsAre(file));
    // SIGKILL leaves no chance to clean up, so here the old content is checked but not the
    // folder's listing.
    EXPECT_EXIT(WritePastTheEndOfTheDisk(file, [](int) { raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(folder.Read("work"), "hours of it");
}

TEST(Files, OnlyRegularFilesAreReadAndReplaced)
{
    const TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("loop", folder / "loop");

    // Opening a pipe normally waits for its other end, so these calls must also return instead of
    // hanging.
    const std::pair<fs::path, std::errc> cases[] = {
        {folder.Path(), std::errc::is_a_directory},
        {folder / "pipe", std::errc::invalid_argument},
        {folder / "loop", std::errc::too_many_symbolic_link_levels},
        {folder / "missing/file", std::errc::no_such_file_or_directory},
        {"", std::errc::no_such_file_or_directory},
    };
    for (const auto& [path, expected] : cases) {
        std::error_code error;
        EXPECT_THAT(Platform::ReadFile(path, error), testing::IsEmpty());
        EXPECT_EQ(error, expected) << path;
        EXPECT_EQ(Write(path, "text"), expected) << path;
    }
}
