#include "media/PlayerFixture.h"

#include <algorithm>
#include <random>
#include <thread>

namespace {

constexpr double TwoHours = 7200;

class FrameExactness : public PlayerFixture, public testing::WithParamInterface<NumberedVideo>
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        Open(Make(video));
    }

    /// The time `phase` of the way through a frame.
    double TimeOf(int frame, double phase = 0) const { return (frame + phase) / video.Fps(); }
    static int Wrapped(int frame) { return frame % NumberedVideo::Period; }

    const NumberedVideo& video = GetParam();
    const int lastFrame = video.FrameCount() - 1;
    std::minstd_rand random;
};

TEST_P(FrameExactness, EachStepMovesOneFrame)
{
    EXPECT_FLOAT_EQ(player.Fps(), static_cast<float>(video.Fps()));
    for (int frame : {0, lastFrame - 777}) {
        player.SetPositionExact(TimeOf(frame, 0.7));
        ASSERT_EQ(ShownFrame(), Wrapped(frame));
        for (const int direction : {1, -1}) {
            for (int step = 0; step < 55; ++step) {
                player.SeekFrames(direction);
                frame += direction;
                ASSERT_EQ(ShownFrame(), Wrapped(frame));
                ASSERT_NEAR(player.CurrentTime(), TimeOf(frame), 1e-5);
            }
        }
    }
}

TEST_P(FrameExactness, StepsCountHoweverTheyFallBetweenReports)
{
    int frame = lastFrame - 5000;
    player.SetPositionExact(TimeOf(frame, 0.4));
    for (const int updateChance : {0, 10, 50, 100}) {
        for (int step = 0; step < 200; ++step) {
            const int count = std::array{1, 1, 1, -1, 6, -6}[random() % 6];
            player.SeekFrames(count);
            frame += count;
            if (static_cast<int>(random() % 100) < updateChance) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                player.Update();
            }
            ASSERT_NEAR(player.CurrentTime(), TimeOf(frame), 1e-5);
        }
        ASSERT_EQ(ShownFrame(), Wrapped(frame));
    }
}

TEST_P(FrameExactness, AStoredTimeShowsTheFrameAtWhichItWasTaken)
{
    for (int round = 0; round < 15; ++round) {
        const int frame = lastFrame - static_cast<int>(random() % 20000);
        const auto asFloat = static_cast<float>(TimeOf(frame));
        const auto inWholeMilliseconds = static_cast<float>(std::floor(asFloat * 1000.0) / 1000);
        for (const double time : {double{asFloat}, double{inWholeMilliseconds}, TimeOf(frame, 0.8)}) {
            player.SetPositionExact(time);
            ASSERT_EQ(ShownFrame(), Wrapped(frame)) << time;
            ASSERT_EQ(player.CurrentTime(), time);
        }
    }
}

TEST_P(FrameExactness, PausingStopsAtTheTimeOfTheFrameShown)
{
    player.SetPositionExact(TimeOf(lastFrame - 3000));
    for (const float speed : {1.f, 3.f, 0.3f, 1.f}) {
        const double stop = player.CurrentTime() + 0.1 + static_cast<double>(random() % 50) / 1000;
        player.SetSpeed(speed);
        player.SetPaused(false);
        ASSERT_TRUE(UpdateUntil([&] { return player.CurrentTime() > stop; }));
        player.SetPaused(true);

        const int shown = ShownFrame();
        const auto frame = static_cast<int>(std::lround(player.CurrentTime() * video.Fps()));
        ASSERT_EQ(shown, Wrapped(frame));
        EXPECT_NEAR(player.CurrentTime(), TimeOf(frame), 1e-5);
        player.PreviousFrame();
        ASSERT_EQ(ShownFrame(), Wrapped(frame - 1));
    }
}

TEST_P(FrameExactness, StepsStopAtBothEnds)
{
    player.SetPositionPercent(1.0);
    ASSERT_EQ(ShownFrame(), Wrapped(lastFrame));
    EXPECT_EQ(player.CurrentTime(), player.Duration());
    const std::pair<int, int> stepsAndFrames[] = {
        {-1, lastFrame - 1}, {1, lastFrame}, {1, lastFrame}, {6, lastFrame}, {-2, lastFrame - 2},
        {-lastFrame, 0},     {-1, 0},        {1, 1},         {-6, 0},        {2, 2}};
    for (const auto& [count, frame] : stepsAndFrames) {
        player.SeekFrames(count);
        ASSERT_EQ(ShownFrame(), Wrapped(frame)) << count;
        ASSERT_NEAR(player.CurrentTime(), TimeOf(frame), 1e-5) << count;
    }
}

INSTANTIATE_TEST_SUITE_P(, FrameExactness,
                         testing::Values(NumberedVideo{"24.mp4", 24000, 1001, TwoHours},
                                         NumberedVideo{"30.webm", 30000, 1001, TwoHours},
                                         NumberedVideo{"60.mkv", 60000, 1001, TwoHours}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::ranges::replace(name, '.', '_');
                             return name;
                         });

using UnevenMedia = PlayerFixture;

TEST_F(UnevenMedia, SoundThatBeginsEarlierAndEndsLaterMovesNoFrame)
{
    constexpr double FrameTime = 0.04;
    Open(Make({.name = "video.mkv",
               .extras = {"-itsoffset", "-0.11", "-f", "lavfi", "-i", "sine=d=50:r=8000", "-c:a", "flac"}}));
    const double start = player.CurrentTime();
    ASSERT_NEAR(start, 0.11, 0.001);

    player.SetPositionPercent(1.0);
    EXPECT_EQ(ShownFrame(), 1199);
    player.SetPositionExact(start + 1197 * FrameTime);
    const std::pair<int, int> stepsAndFrames[] = {{1, 1198}, {1, 1199}, {-1, 1198}, {-2000, 0}, {1, 1}};
    for (const auto& [count, frame] : stepsAndFrames) {
        player.SeekFrames(count);
        ASSERT_EQ(ShownFrame(), frame);
    }
    player.SetPositionExact(start + 500.9 * FrameTime);
    EXPECT_EQ(ShownFrame(), 500);
}

TEST_F(UnevenMedia, StepsShowEveryFrameOfAVideoWithJitterAndGaps)
{
    // Timestamps are up to 8 ms late, and after every 20 frames there is a gap of one.
    Ffmpeg({"-i", Make({}), "-vf", "settb=1/1000,setpts='40*(N+floor(N/20))+mod(N*7,9)'", "-fps_mode", "passthrough",
            "-enc_time_base", "1/1000", "-frames:v", "100", folder / "uneven.mkv"});
    Open(folder / "uneven.mkv");
    std::vector<double> times = {player.CurrentTime()};
    for (int frame = 1; frame <= 45; ++frame) {
        player.NextFrame();
        ASSERT_EQ(ShownFrame(), frame);
        times.push_back(player.CurrentTime());
    }
    for (int frame = 44; frame >= 0; --frame) {
        player.PreviousFrame();
        if (frame % 20 == 19) {
            Settle();
            player.PreviousFrame();
        }
        ASSERT_EQ(ShownFrame(), frame);
    }
    for (const int frame : {33, 7, 21, 40, 19}) {
        player.SetPositionExact(static_cast<float>(times[frame]));
        EXPECT_EQ(ShownFrame(), frame);
    }
}

} // namespace
