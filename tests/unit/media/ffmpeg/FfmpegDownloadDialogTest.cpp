/*
 * Takes the download dialog through fetching, verifying and unpacking an archive from a local
 * server. The constructor builds the archive with the real tar before it hides the real programs,
 * and the tests then decide what `tar` and `ffmpeg` do. Start stands for a start of the
 * application: it replaces the dialog and draws it. ClosingAlert then waits for the end and gives
 * the last message, while files in the user data folder show what was kept.
 */
#include "media/ffmpeg/FfmpegDownloadDialog.h"

#include "core/util/Paths.h"
#include "support/FakeDialogs.h"
#include "support/HeadlessUi.h"
#include "support/LoopbackServer.h"
#include "support/RunProgram.h"
#include "support/WaitUntil.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using namespace testing;

namespace {

// `-p` searches the system's default path, so the fake tar finds the real one and doesn't call
// itself.
const std::string RealTar = R"(command -p tar "$@")";

/// A system with tar but without ffmpeg, and a server that has an archive of it.
class FfmpegDownloadDialogTest : public Test
{
protected:
    FfmpegDownloadDialogTest()
    {
        fs::permissions(folder.Write("build/bin/ffmpeg", "#!/bin/sh\necho downloaded\n"), fs::perms::owner_all);
        folder.Write("build/bin/ffprobe");
        RunProgram({"tar", "-cJf", folder / "build.tar.xz", "-C", folder.Path(), "build"});
        // sha256sum prints the file's name after the 64 digits of the digest.
        digest = RunProgram({"sha256sum", folder / "build.tar.xz"}).substr(0, 64);
        url = server.Serve("/build.tar.xz", folder.Read("build.tar.xz"));

        dialogs.programs.Install("tar", RealTar);
        dialogs.programs.HideRealPrograms();
    }

    ~FfmpegDownloadDialogTest() override
    {
        // These two lie in the user data folder, not in `folder`, and would change the course of
        // the next test.
        fs::remove(program);
        fs::remove(archive);
    }

    void Start(const FfmpegArchive::Source& source)
    {
        dialog.emplace(source).OpenIfFfmpegIsMissing();
        ui.Frames(3);
    }

    bool Shows(const std::string& text)
    {
        return WaitUntil([&] { return ui.DrawnText().find(text) != std::string::npos; });
    }

    /// Waits for the dialog to close.
    std::string ClosingAlert()
    {
        EXPECT_TRUE(WaitUntil([&] {
            ui.Frames();
            return !dialog->IsOpen();
        }));
        dialogs.Settle();
        const auto shown = dialogs.ShownSoFar();
        return shown.empty() ? "" : shown.back().message;
    }

    const fs::path program = Util::UserDataPath("ffmpeg");
    const fs::path archive = Util::UserDataPath("ffmpeg.tar.xz");
    const std::string otherDigest = std::string(64, '0');
    TempFolder folder;
    LoopbackServer server;
    std::string url;
    std::string digest;
    FakeDialogs dialogs;
    std::optional<FfmpegDownloadDialog> dialog;
    HeadlessUi ui{[this] { dialog->Show(); }};
};

TEST_F(FfmpegDownloadDialogTest, InstallsAnArchiveThatMatchesItsDigestOrItsLineOfAList)
{
    // A checksum is either the digest or the address of a list. The first list starts with another
    // build, so the line must be found by its name. The second has the star of binary mode and a
    // Windows line end.
    for (const std::string& checksum : {
             digest,
             server.Serve("/text", otherDigest + "  other-build.tar.xz\n" + digest + "  build.tar.xz\n"),
             server.Serve("/binary", digest + " *build.tar.xz\r\n"),
         }) {
        SCOPED_TRACE(checksum);
        // With the program of the previous round in place the dialog would not open.
        fs::remove(program);
        Start({url, checksum});
        ui.Click("Yes");
        EXPECT_EQ(ClosingAlert(), "ffmpeg was successfully extracted.");
        EXPECT_EQ(RunProgram({Util::FfmpegExecutablePath()}), "downloaded\n");
        EXPECT_FALSE(fs::exists(archive));
        // The archive holds ffprobe as well, but only ffmpeg is to be unpacked.
        EXPECT_FALSE(fs::exists(Util::UserDataPath("ffprobe")));
    }
}

TEST_F(FfmpegDownloadDialogTest, KeepsNothingThatIsUnverified)
{
    // The unlisted case has the right digest under the name of another file, which must not count.
    const FfmpegArchive::Source sources[] = {
        {url, otherDigest},
        {url, ""},
        {url, server.Url("/missing")},
        {url, server.Serve("/wrong", otherDigest + "  build.tar.xz\n")},
        {url, server.Serve("/unlisted", digest + "  other-build.tar.xz\n")},
        {server.Url("/missing"), digest},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.url + " " + source.checksum);
        Start(source);
        ui.Click("Yes");
        // The message names the archive even where it was the list that could not be fetched.
        EXPECT_EQ(ClosingAlert(), "Failed to download from " + source.url);
        EXPECT_FALSE(fs::exists(archive) || fs::exists(program));
    }
}

TEST_F(FfmpegDownloadDialogTest, AFailedExtractionLeavesNoProgramAndIsRepeatedAtTheNextStart)
{
    // This tar unpacks everything and then reports a failure, so a complete-looking program is
    // there and has to be removed.
    dialogs.programs.Install("tar", RealTar + "; exit 2");
    Start({url, digest});
    ui.Click("Yes");
    ASSERT_TRUE(Shows("Failed to extract ffmpeg."));
    EXPECT_FALSE(fs::exists(program));

    dialogs.programs.Install("tar", RealTar);
    Start({url, digest});
    // Nobody clicks Yes this time: the verified archive was kept, and the single request shows
    // that it was not fetched again.
    EXPECT_EQ(ClosingAlert(), "ffmpeg was successfully extracted.");
    EXPECT_THAT(server.Requests(), SizeIs(1));
}

TEST_F(FfmpegDownloadDialogTest, ShowsTheProgressAndExitDoesNotWaitForTheTransfer)
{
    // The server stops halfway through the transfer, so a destructor that waited for its end would
    // exceed the limit below.
    Start({server.Stall("/slow"), digest});
    ui.Click("Yes");
    ASSERT_TRUE(Shows("50%"));

    const auto start = std::chrono::steady_clock::now();
    dialog.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(FfmpegDownloadDialogTest, StaysAwayWhenThereIsAnFfmpegAndPrefersThatOfThePreferenceFolder)
{
    dialogs.programs.Install("ffmpeg", "");
    Start({url, digest});
    EXPECT_FALSE(dialog->IsOpen());

    // The fake ffmpeg can still be found on the search path, but the file in the user data folder
    // goes before it.
    WriteText(program, "");
    EXPECT_EQ(Util::FfmpegExecutablePath(), program);
}

} // namespace
