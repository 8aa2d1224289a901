/*
 * Checks that seeking, stepping, pausing and stored times land on the exact frame. The test videos
 * show their frame number, which ShownFrame reads back, and the tests compare it with the frame
 * that the time or the step count calls for. FrameExactness uses two-hour videos with fractional
 * frame rates, where float times are coarse; the tests after it use sound that outlasts the
 * picture, a cut between key frames and unusual timings or formats. The parameterised fixtures
 * open their video in SetUp, while the UnevenMedia tests open their own.
 */
#include "media/PlayerFixture.h"

#include <algorithm>
#include <random>
#include <thread>

namespace {

constexpr double TwoHours = 7200;

// GoogleTest allows only letters, digits and underscores in these names, so "24.mp4" becomes
// "24_mp4".
constexpr auto NameOfFile = [](const auto& info) {
    std::string name = info.param.name;
    std::ranges::replace(name, '.', '_');
    return name;
};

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
    // The number in the picture starts over after Period frames, so an expected frame is reduced
    // the same way.
    static int Wrapped(int frame) { return frame % NumberedVideo::Period; }

    // Declared before lastFrame, whose initialiser reads it.
    const NumberedVideo& video = GetParam();
    const int lastFrame = video.FrameCount() - 1;
    // Default seeded, so a test draws the same sequence of numbers on each run.
    std::minstd_rand random;
};

TEST_P(FrameExactness, EachStepMovesOneFrame)
{
    EXPECT_FLOAT_EQ(player.Fps(), static_cast<float>(video.Fps()));
    for (int frame : {0, lastFrame - 777}) {
        // Starts well inside a frame; the first step must still land on the start of the next one,
        // not 0.7 of the way through it.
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
    // Four rounds of 200 steps move at most 4800 frames, so the end of the video is out of reach.
    int frame = lastFrame - 5000;
    player.SetPositionExact(TimeOf(frame, 0.4));
    for (const int updateChance : {0, 10, 50, 100}) {
        for (int step = 0; step < 200; ++step) {
            const int count = std::array{1, 1, 1, -1, 6, -6}[random() % 6];
            player.SeekFrames(count);
            frame += count;
            // At 0 the player gets no Update between steps and at 100 one after each step, so
            // CurrentTime has to count the steps without waiting for a report.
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
        // Near two hours neighbouring floats lie about 0.5 ms apart, and cutting to milliseconds
        // loses up to 1 ms more. Both times can fall just before the frame begins and must still
        // show it.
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
        // Ends at a varying point 100 to 149 ms on, so that the pause falls at different places
        // within a frame.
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
    // The steps build on each other. Those beyond an end are dropped, not saved up: after 1 and 6
    // at the last frame, -2 leads to lastFrame - 2.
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
                         NameOfFile);

using UnevenMedia = PlayerFixture;

TEST_F(UnevenMedia, SoundThatBeginsEarlierAndEndsLaterMovesNoFrame)
{
    constexpr double FrameTime = 0.04;
    Open(Make({.name = "video.mkv",
               .extras = {"-itsoffset", "-0.11", "-f", "lavfi", "-i", "sine=d=50:r=8000", "-c:a", "flac"}}));
    // The sound starts 0.11 s before the picture, so frame N is at 0.11 + N * 0.04 s.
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

TEST_F(UnevenMedia, AVideoCutBetweenKeyFramesOpensAtTheCut)
{
    Ffmpeg({"-ss", "0.81", "-i", Make({}), "-c", "copy", folder / "cut.mp4"});
    Open(folder / "cut.mp4");
    const int first = ShownFrame();
    // 0.81 s is 20.25 frames in. A stream copy has to keep the frames back to the previous key
    // frame, yet stepping back from the first frame shown must not reveal them.
    EXPECT_THAT(first, testing::AnyOf(20, 21));
    for (const auto& [count, frame] : {std::pair{1, first + 1}, {-1, first}, {-1, first}, {6, first + 6}}) {
        player.SeekFrames(count);
        ASSERT_EQ(ShownFrame(), frame);
    }
}

struct OddVideo
{
    std::string name;
    /// How many milliseconds frame N comes after the one before it, as an expression for ffmpeg.
    std::string interval = "40";
    std::vector<std::string> encoding;
};

class OddTiming : public PlayerFixture, public testing::WithParamInterface<OddVideo>
{
protected:
    // Well below the last of the 100 frames, so that the steps do not run into the end.
    static constexpr int LastFrameTried = 70;

    void SetUp() override
    {
        PlayerFixture::SetUp();
        // ffmpeg options apply to the file that follows them, so the encoding goes behind the
        // inputs and before the output name. Timestamps count milliseconds from 0, as `if` without
        // an else gives 0 for frame 0.
        std::vector<std::string> arguments = GetParam().encoding;
        arguments.insert(arguments.begin(),
                         {"-i", Make({}), "-f", "lavfi", "-i", "sine=d=12:r=48000", "-vf",
                          "trim=end_frame=100,settb=1/1000,setpts='if(N,PREV_OUTPTS+" + GetParam().interval + ")'"});
        arguments.push_back(file);
        Ffmpeg(arguments);
        Open(file);
    }

    const std::filesystem::path file = folder / GetParam().name;
};

TEST_P(OddTiming, StepsShowEveryFrameAndItsTimeBringsItBack)
{
    std::vector<double> times = {player.CurrentTime()};
    for (int frame = 1; frame <= LastFrameTried; ++frame) {
        player.NextFrame();
        ASSERT_EQ(ShownFrame(), frame);
        times.push_back(player.CurrentTime());
    }
    for (int frame = LastFrameTried - 1; frame >= 0; --frame) {
        player.PreviousFrame();
        ASSERT_EQ(ShownFrame(), frame);
        ASSERT_NEAR(player.CurrentTime(), times[frame], 0.002);
    }
    // In screen.mp4 frames 17 and 51 come 1.5 s after the one before, so 16 and 50 stay up that
    // long.
    for (const int frame : {3, 33, 17, 16, 50, 51, 8, 64}) {
        // Nothing is known yet about the timing of a file that was just opened.
        Open(file);
        for (const double time :
             {std::floor(times[frame] * 1000) / 1000, std::lerp(times[frame], times[frame + 1], 0.6)}) {
            player.SetPositionExact(time);
            ASSERT_EQ(ShownFrame(), frame) << time;
            ASSERT_EQ(player.CurrentTime(), time);
        }
    }
}

TEST_P(OddTiming, FastAndHurriedStepsAlwaysGetSomewhere)
{
    for (const int direction : {1, -1}) {
        for (int round = 0; direction > 0 ? ShownFrame() < LastFrameTried : ShownFrame() > 0; ++round) {
            const int before = ShownFrame();
            // The first step alternates between 1 and 2 frames and the second follows without
            // waiting. Progress is required here, not an exact count.
            player.SeekFrames(direction * (round % 2 + 1));
            player.SeekFrames(direction);
            ASSERT_GT((ShownFrame() - before) * direction, 0) << before;
        }
    }
}

// Keeps ffmpeg from evening out the intervals: frames pass with their own times, counted in
// milliseconds.
const std::vector<std::string> AsTimed = {"-fps_mode", "passthrough", "-enc_time_base:v", "1/1000", "-g", "18"};

INSTANTIATE_TEST_SUITE_P(
    , OddTiming,
    testing::Values(OddVideo{"jitter.mkv", "36+mod(N*7,9)", AsTimed},
                    OddVideo{"dropped.mkv", "if(mod(N,10),40,1000)", {"-fps_mode", "passthrough"}},
                    OddVideo{"screen.mp4", "if(mod(N,17),if(lt(mod(N,40),20),8+mod(N*7,11),30+mod(N*37,90)),1500)",
                             AsTimed},
                    OddVideo{.name = "late.mp4", .encoding = {"-output_ts_offset", "3.217"}},
                    OddVideo{.name = "reordered.avi", .encoding = {"-c:v", "mpeg4", "-q:v", "2", "-bf", "2"}},
                    OddVideo{.name = "plain.wmv", .encoding = {"-c:v", "wmv2", "-q:v", "2"}}),
    NameOfFile);

} // namespace
