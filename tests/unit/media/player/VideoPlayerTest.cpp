/*
 * Drives a VideoPlayer through whole uses: seeking, pausing, changing speed, replacing files,
 * playing sound alone and saving a picture. Requests are carried out later, so tests wait with
 * Settle, ShownFrame or UpdateUntil for results, while getters such as IsPaused and CurrentSpeed
 * must reflect a request at once. The video that Make gives by default runs for 48 s at 25 frames
 * a second, from which the expected frames follow, such as 250 at 10 s.
 */
#include "media/PlayerFixture.h"
#include "support/EventRecorder.h"

#include <array>
#include <limits>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::Field;
using VideoPlayerTest = PlayerFixture;

// Without PlayerFixture nothing loads, and the seek by 5 s is held at the one second that stands
// in for the duration.
TEST(VideoPlayerWithoutLibmpv, TakesEveryCallAndLastsOneSecond)
{
    VideoPlayer player(VideoPlayerKind::Main);
    player.OpenVideo("video.mp4");
    player.SetPaused(false);
    player.SeekRelative(5);
    player.Update();
    player.NotifySwap();

    EXPECT_FALSE(player.VideoLoaded());
    EXPECT_EQ(player.FrameTexture(), nullptr);
    EXPECT_EQ(player.CurrentTime(), 1.0);
}

TEST_F(VideoPlayerTest, SeeksStayWithinTheMediaAndStepsWaitForAPause)
{
    Open(Make({}));
    // NaN is ignored and leaves the position reached before.
    const std::pair<double, double> askedAndReached[] = {
        {-1, 0}, {58, 48}, {12.345, 12.345}, {std::numeric_limits<double>::quiet_NaN(), 12.345}};
    for (const auto& [asked, reached] : askedAndReached) {
        player.SetPositionExact(asked);
        Settle();
        EXPECT_EQ(player.CurrentTime(), reached);
    }
    // 12.345 s lies in frame 308, which starts at 308 * 0.04 = 12.32 s. This position follows the
    // frame, while CurrentTime keeps the time asked for.
    EXPECT_NEAR(player.CurrentPlayerPosition() * player.Duration(), 12.32, 1e-6);

    player.SetPaused(false);
    // A step back of 300 frames would lead to 0.345 s if it counted during playback.
    player.SeekFrames(-300);
    EXPECT_GE(player.CurrentTime(), 12.345);
    player.SetPositionExact(30, true);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(ShownFrame(), 750);
}

TEST_F(VideoPlayerTest, TheLastOfSeveralQuickRequestsHolds)
{
    Open(Make({}));
    EventRecorder<PlaybackSpeedChangeEvent> speeds;
    player.SetPaused(!player.IsPaused());
    player.SetPaused(!player.IsPaused());
    player.SetSpeed(10.f);
    EXPECT_EQ(player.CurrentSpeed(), VideoPlayer::MaxSpeed);
    player.SetSpeed(1.f);
    player.AddSpeed(0.1f);
    player.AddSpeed(0.1f);

    // Reports of the earlier speeds may still come in; the getters are checked on each pass so
    // that none of them sets the player back.
    ASSERT_TRUE(UpdateUntil([&] {
        EXPECT_TRUE(player.IsPaused());
        EXPECT_EQ(player.CurrentSpeed(), 1.2f);
        const auto reports = speeds.Take();
        return !reports.empty() && reports.back().speed == 1.2f;
    }));
}

TEST_F(VideoPlayerTest, AFloodOfSeeksEndsAtTheLast)
{
    Open(Make({}));
    for (int seek = 0; seek <= 5000; ++seek) {
        player.SetPositionExact(seek / 500.0);
    }
    EXPECT_EQ(ShownFrame(), 250);
}

TEST_F(VideoPlayerTest, PlaybackStartsAgainAtTheEnd)
{
    Open(Make({}));
    player.SetPositionPercent(1.0);
    player.SetPaused(false);
    // Staying below 40 s rules out the end at 48 s, where playback was asked for.
    EXPECT_TRUE(UpdateUntil([this] { return player.CurrentTime() > 0.1 && player.CurrentTime() < 40; }));
}

TEST_F(VideoPlayerTest, AFrameThatCameDuringAStallIsStillShown)
{
    Open(Make({}));
    player.SetPositionExact(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(ShownFrame(), 250);
}

TEST_F(VideoPlayerTest, EachFileIsReportedOnceAndForgottenOnClosing)
{
    const auto first = Make({"first.mp4"});
    const auto second = Make({"second.mp4", 50});
    EventRecorder<VideoLoadedEvent> loaded;
    EventRecorder<DurationChangeEvent> durations;
    EventRecorder<VideoClosedEvent> closed;

    // The second round has nothing that libmpv would report as a change.
    for (int round = 0; round < 2; ++round) {
        player.SetVolume(1.f);
        player.OpenVideo(first);
        // Gives the first file time to load in one round and none in the other. There is no Update
        // in between, so its loading must go unreported in both.
        std::this_thread::sleep_for(std::chrono::milliseconds(round == 0 ? 100 : 0));
        player.OpenVideo(second);
        ASSERT_TRUE(UpdateUntil([this] { return player.Duration() > 1; }));
        player.SetPositionExact(2);

        EXPECT_EQ(ShownFrame(), 100);
        EXPECT_EQ(player.Volume(), VideoPlayer::DefaultVolume);
        EXPECT_THAT(loaded.Take(), ElementsAre(Field(&VideoLoadedEvent::videoPath, second.string())));
        EXPECT_THAT(durations.Take(), ElementsAre(Field(&DurationChangeEvent::duration, 24.f)));
    }

    player.CloseVideo();
    // One for the second file when the next round replaces it and one for the final close; the
    // first file, not reported as loaded, adds none.
    EXPECT_EQ(closed.Take().size(), 2u);
    EXPECT_FALSE(player.VideoLoaded());
    EXPECT_EQ(player.VideoPath(), "");
    EXPECT_EQ(player.Duration(), 1.0);
    EXPECT_EQ(player.CurrentTime(), 0.0);
}

TEST_F(VideoPlayerTest, ANameThatLooksLikeAProtocolOrAnOptionIsAFile)
{
    const auto video = Make({});
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directory("null:");
    for (const char* name : {"-", "--version", "null://a", "${path}"}) {
        std::filesystem::copy_file(video, name);
        Open(name);
        EXPECT_EQ(player.Duration(), 48.0) << name;
    }
    // The working folder belongs to the whole process, so the tests that follow need the old one
    // back.
    std::filesystem::current_path(workingFolder);
}

TEST_F(VideoPlayerTest, SoundAloneHasNoImageButPlaysAndSteps)
{
    Open(Make({}));
    Ffmpeg({"-f", "lavfi", "-i", "sine=d=20", folder / "sound.flac"});
    Open(folder / "sound.flac");
    EXPECT_TRUE(player.VideoLoaded());
    EXPECT_FALSE(player.HasImage());

    player.SetPositionExact(10);
    // Without frames a step is a thirtieth of a second, so three make 0.1 s.
    for (int step = 0; step < 3; ++step) {
        Settle();
        player.NextFrame();
    }
    EXPECT_NEAR(player.CurrentTime(), 10.1, 1e-9);
    player.SetPaused(false);
    EXPECT_TRUE(UpdateUntil([this] { return player.CurrentPosition() > 10.3 / 20; }));
}

TEST_F(VideoPlayerTest, TheFrameHasThePicturesDisplayShapeAndTheWholePictureFillsIt)
{
    struct Picture
    {
        const char* filters;
        const char* rotation;
        int width;
        int height;
    };
    // A wide picture stored in narrow pixels, and one that is stored lying on its side.
    const Picture pictures[] = {{"color=red:s=720x480,setsar=32/27", "0", 853, 480},
                                {"color=red:s=160x90", "90", 90, 160}};
    for (const auto& [filters, rotation, width, height] : pictures) {
        Ffmpeg({"-f", "lavfi", "-i", filters, "-t", "1", "-pix_fmt", "yuv420p", folder / "stored.mp4"});
        // Copying the stream leaves the pixels as stored; just the rotation tag is added.
        Ffmpeg({"-i", folder / "stored.mp4", "-c", "copy", "-metadata:s:v:0", Util::Format("rotate=%s", rotation),
                folder / "shown.mp4"});
        Open(folder / "shown.mp4");
        ASSERT_EQ(player.VideoWidth(), width) << filters;
        ASSERT_EQ(player.VideoHeight(), height) << filters;

        // No black bands at the edges.
        const Bytes red = ShownRed();
        const auto redAt = [&](int x, int y) { return red.at(static_cast<size_t>(y * width + x)); };
        EXPECT_THAT((std::array{redAt(width / 2, 0), redAt(width / 2, height - 1), redAt(0, height / 2),
                                redAt(width - 1, height / 2)}),
                    testing::Each(testing::Gt(127)))
            << filters;
    }
}

TEST_F(VideoPlayerTest, AFileThatIsNoMediaLeavesThePlayerFitForTheNext)
{
    const auto video = Make({});
    for (const char* content : {"", "This is no video."}) {
        WriteText(folder / "broken.mp4", content);
        player.OpenVideo(folder / "broken.mp4");
        ASSERT_TRUE(UpdateUntil([this] { return !player.VideoPath().empty(); }));
        player.NextFrame();
        player.SetPaused(false);
        EXPECT_FALSE(player.VideoLoaded());

        Open(video);
        // Reaching frame 1 shows that the next file opens paused at frame 0: neither the step nor
        // the SetPaused(false) before it carries over.
        player.NextFrame();
        EXPECT_EQ(ShownFrame(), 1);
    }
}

TEST_F(VideoPlayerTest, AFrameIsSavedUnderTheMediaNameAndTheTime)
{
    Open(Make({.name = "clip.mp4", .seconds = 70}));
    player.SetPositionExact(62.5);
    Settle();
    player.SaveFrameToImage(folder / "shots");
    EXPECT_TRUE(UpdateUntil([this] { return Util::FileExists(folder / "shots/clip_00_01_02.500.png"); }));
}

TEST_F(VideoPlayerTest, RenderingLeavesTheWindowBoundForTheUi)
{
    Open(Make({}));
    // Starts at a value that a binding cannot have, so a query that writes nothing fails the test.
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

} // namespace
