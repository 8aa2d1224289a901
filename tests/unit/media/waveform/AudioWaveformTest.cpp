/*
 * Checks how the waveform of a sound is made, cached and drawn. SetMedia takes the cached samples
 * if they belong to the media; otherwise Refresh starts a generation with ffmpeg, whose result
 * comes back through the event bus, so events have to be processed before it appears. The cache is
 * project state outside the waveform object, which lets a test fill it first and do without
 * ffmpeg. Fake programs replace ffmpeg to test failures and a run that is cut short.
 */
#include "media/waveform/AudioWaveform.h"

#include "core/state/StateManager.h"
#include "core/util/Paths.h"
#include "media/Pixels.h"
#include "media/gl/OffscreenUi.h"
#include "media/waveform/WaveformState.h"
#include "support/FakePrograms.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/RunProgram.h"
#include "support/WaitUntil.h"

namespace fs = std::filesystem;
using namespace testing;

namespace {

class AudioWaveformTest : public Test
{
protected:
    /// A second at 48 kHz, and 100 frames more.
    fs::path MakeSound(const std::string& name, const std::string& amplitude, const std::string& codec = "pcm_s16le")
    {
        // The inner quotes keep the commas of the expression from being read as the start of
        // another filter.
        RunProgram({"ffmpeg", "-f", "lavfi", "-i", "aevalsrc='" + amplitude + "':s=48000,atrim=end_sample=48100",
                    "-c:a", codec, folder / name});
        return folder / name;
    }

    void Generate(const fs::path& media)
    {
        waveform.SetMedia(media);
        waveform.Refresh();
        ASSERT_TRUE(WaitUntil([&] {
            QVX_EventBus::Process();
            return !waveform.IsGenerating();
        }));
    }

    static WaveformState& Cache() { return QVX_ProjectStateHandle<WaveformState>::Register().Get(); }

    static void FillCache(const fs::path& media, const std::vector<float>& samples)
    {
        Cache().Filename = media;
        Cache().Store(samples);
    }

    TempFolder folder;
    AudioWaveform waveform;
};

TEST_F(AudioWaveformTest, GeneratesAndCachesAValueForEvery300FramesOfAnySampleSize)
{
    // The first 24000 frames give 80 values and the next 24000 another 80. The last 100 frames, at
    // full level, are still divided by 300, hence 1/3. Levels are taken without their sign, so -1
    // counts as 1.
    std::vector<float> expected(80, 0.25f);
    expected.resize(160, 1.f);
    expected.push_back(1.f / 3.f);

    for (const std::string codec : {"pcm_s16le", "pcm_s24le", "pcm_s32le"}) {
        SCOPED_TRACE(codec);
        const fs::path sound = MakeSound(codec + ".wav", "if(lt(n,24000),0.25,-1)", codec);
        Generate(sound);
        EXPECT_TRUE(waveform.enabled);
        EXPECT_THAT(waveform.Samples(), Pointwise(FloatNear(1e-4f), expected));
        EXPECT_EQ(Cache().Filename, sound);
        EXPECT_THAT(Cache().Get(), Pointwise(FloatNear(1e-4f), expected));
    }

    Generate(MakeSound("silence.wav", "0"));
    EXPECT_THAT(waveform.Samples(), AllOf(SizeIs(161), Each(0.f)));
}

TEST_F(AudioWaveformTest, ShowsTheCacheOnlyForItsOwnMedia)
{
    FillCache("/media/a.mp4", {1.f, 0.f});
    waveform.SetMedia("/media/a.mp4");
    EXPECT_TRUE(waveform.enabled);

    waveform.enabled = false;
    waveform.Refresh();
    EXPECT_TRUE(waveform.enabled);
    EXPECT_FALSE(waveform.IsGenerating());
    EXPECT_THAT(waveform.Samples(), ElementsAre(1.f, 0.f));

    waveform.SetMedia("/media/b.mp4");
    EXPECT_FALSE(waveform.enabled);
    EXPECT_THAT(waveform.Samples(), IsEmpty());
}

TEST_F(AudioWaveformTest, AFailedExtractionIsLoggedAndKeepsTheCache)
{
    // Needs the real ffmpeg, so it comes before the fake one is installed.
    const fs::path earlier = MakeSound("earlier.flac", "0.5", "flac");
    // The loop leaves the last argument, the output path, in `last`, and exec sends what the
    // script prints there.
    const std::string writeOutput = R"(for last; do :; done; exec >"$last"; )";
    FakePrograms programs;
    // Three ways to fail: success without a file, a file that is no sound, and a good file with a
    // failing exit code.
    for (const std::string& script : {std::string("exit 0"), writeOutput + "echo no sound",
                                      writeOutput + "cat " + FakePrograms::Quote(earlier) + "; exit 1"}) {
        SCOPED_TRACE(script);
        programs.Install("ffmpeg", script);
        // A good sound left over from before must not pass for the result, above all when the
        // program writes nothing.
        WriteText(Util::UserDataPath("tmp/audio.flac"), ReadText(earlier));
        FillCache(earlier, {1.f});
        const LogCapture log;

        Generate(folder / "other.mp4");
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("other.mp4")));
        EXPECT_THAT(waveform.Samples(), IsEmpty());
        EXPECT_EQ(Cache().Filename, earlier);
    }
}

TEST_F(AudioWaveformTest, OtherMediaEndsAGenerationAtOnceAndGetsNoLateResult)
{
    FakePrograms programs;
    // exec puts sleep in the shell's own process, so ending that process leaves no sleep behind.
    programs.Install("ffmpeg", "exec sleep 100");
    waveform.SetMedia("/media/a.mp4");
    waveform.Refresh();
    ASSERT_TRUE(WaitUntil([&] { return !programs.Calls("ffmpeg").empty(); }));
    EXPECT_TRUE(waveform.IsGenerating());
    // Plays the part of a result that was already queued when the media changes.
    QVX_EventBus::Enqueue<WaveformProcessingFinishedEvent>("/media/a.mp4", std::vector{1.f});

    const auto start = std::chrono::steady_clock::now();
    waveform.SetMedia("/media/b.mp4");
    // Well below the 100 s of sleep, so the program cannot have been waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(waveform.IsGenerating());

    QVX_EventBus::Process();
    EXPECT_THAT(waveform.Samples(), IsEmpty());
    EXPECT_EQ(Cache().Filename, "");
}

TEST_F(AudioWaveformTest, DrawsASoundAtItsTimeHoweverTheLaneGotThere)
{
    constexpr float Duration = 100.f;
    constexpr float BeepTime = 2.f;
    std::vector<float> samples(16'000);
    // At 160 samples a second, samples 304 to 335 are centred on 320, which is 2 s.
    std::fill_n(samples.begin() + 304, 32, 0.5f);
    FillCache("/media/a.mp4", samples);

    const GlContext gl;
    // Unlike the fixture's waveform, this one is destroyed before the GL context.
    AudioWaveform drawn;
    drawn.Init();
    drawn.SetMedia("/media/a.mp4");

    // The middle of the columns in which a bar reaches a fifth of the height above the middle line.
    const auto beepColumn = [&](float offsetTime, float visibleTime, int width) {
        const Bitmap bitmap = OffscreenUi::Render(width, 100, [&] {
            drawn.Draw(ImGui::GetForegroundDrawList(),
                       {{}, ImGui::GetIO().DisplaySize, offsetTime, visibleTime, Duration});
        });
        std::vector<int> columns;
        for (int x = 0; x < width; ++x) {
            // Level 0.5 reaches 25 pixels from the middle at 50, so row 20 stays empty and row 30
            // is filled.
            EXPECT_EQ(PixelAt(bitmap, x, 20).back(), 0);
            if (PixelAt(bitmap, x, 30).back() == 255) {
                columns.push_back(x);
            }
        }
        // The 1 counts in the width of the last column: columns 216 to 239 have their middle at
        // 228, which is (2 - 0.1) / 5 * 600.
        return columns.empty() ? -1.f : static_cast<float>(columns.front() + columns.back() + 1) / 2.f;
    };
    // One waveform draws throughout, so whatever it keeps from one view must not put the beep in
    // the wrong place in the next.
    const auto expectBeepInPlace = [&](float offsetTime, float visibleTime, int width) {
        EXPECT_NEAR(beepColumn(offsetTime, visibleTime, width), (BeepTime - offsetTime) / visibleTime * width, 1.f)
            << offsetTime << " " << visibleTime << " " << width;
    };

    // Backwards by less than a texel at a time, past the start, forwards, zoomed, resized.
    for (float offsetTime = 0.1f; offsetTime > -0.1f; offsetTime -= 0.02f) {
        expectBeepInPlace(offsetTime, 5.f, 600);
    }
    expectBeepInPlace(1.013f, 5.f, 600);
    expectBeepInPlace(1.013f, 2.5f, 600);
    expectBeepInPlace(1.013f, 2.5f, 300);

    // Same media, new silent samples: the old bars must not survive the refresh.
    FillCache("/media/a.mp4", std::vector<float>(samples.size()));
    drawn.Refresh();
    EXPECT_EQ(beepColumn(1.013f, 2.5f, 300), -1.f);
}

} // namespace
