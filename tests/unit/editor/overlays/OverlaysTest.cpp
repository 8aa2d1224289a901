/*
 * Covers the arithmetic of the tempo grid, the limits on stored tempo settings, the colours for
 * speed, and how the overlays step the player. The first tests call the functions with plain
 * values. Those on the fixture type into the mode window and then read the player and the
 * scripting object, so they also show that a changed setting reaches the stepping.
 */
#include "core/state/ReflectJson.h"
#include "editor/EditorFixture.h"
#include "editor/overlays/Beats.h"
#include "editor/overlays/ScriptDrawing.h"

#include <cmath>

namespace {

using testing::HasSubstr;

TEST(Beats, AStepPassesOverTheBeatThatThePlayerIsOn)
{
    // At 120 BPM with this measure the beats are 0.5 s apart and, with the offset, fall at -0.4,
    // 0.1, 0.6, 1.1 and 1.6.
    const TempoOverlayState tempo{.bpm = 120.f, .beatOffsetSeconds = 0.1f, .measureIndex = 2};
    struct Case
    {
        float time, previous, next;
    };
    // The last two times miss the beat at 1.1 by half a millisecond and still count as on it.
    // Otherwise a step from 1.0995 would go to 1.1 and hardly move the player.
    for (const auto [time, previous, next] : {Case{0.f, -0.4f, 0.1f},
                                              {1.3f, 1.1f, 1.6f},
                                              {1.1f, 0.6f, 1.6f},
                                              {1.0995f, 0.6f, 1.6f},
                                              {1.1005f, 0.6f, 1.6f}}) {
        EXPECT_NEAR(Beats::Previous(tempo, time), previous, 1e-5f) << time;
        EXPECT_NEAR(Beats::Next(tempo, time), next, 1e-5f) << time;
    }
}

TEST(Beats, StepsGoBeatByBeatHoursIntoAVideo)
{
    const TempoOverlayState tempo{.bpm = 133.f, .beatOffsetSeconds = 0.123f, .measureIndex = 4};
    const float beat = Beats::Interval(tempo);
    // Around 18000 s neighbouring floats are about 2 ms apart, hence the wide tolerance. The loop
    // advances by the very function under test, so the assertions must stop the test if a step
    // stands still, or it would never end.
    for (float time = Beats::Next(tempo, 5.f * 3600.f); time < 5.1f * 3600.f; time = Beats::Next(tempo, time)) {
        ASSERT_NEAR(Beats::Next(tempo, time) - time, beat, 0.01f) << time;
        ASSERT_NEAR(time - Beats::Previous(tempo, time), beat, 0.01f) << time;
    }
}

TEST(Beats, TheGridCoversTheLaneUnlessItIsDenserThanThePixels)
{
    const Lane lane{.canvasSize = {1000.f, 100.f}, .offsetTime = -1.f, .visibleTime = 5.f};
    TempoOverlayState tempo{.bpm = 120.f, .beatOffsetSeconds = 9.25f, .measureIndex = 2};
    const Beats::Range beats = Beats::Visible(tempo, lane);
    // The lane shows -1 s to 4 s, and the range reaches one beat past either edge. The offset of
    // 9.25 lies beyond the lane, so beats before it have to count: -1.25 is 21 beats of 0.5 s
    // earlier.
    EXPECT_EQ(Beats::TimeOf(tempo, beats.first), -1.25f);
    EXPECT_EQ(Beats::TimeOf(tempo, beats.end - 1), 4.25f);

    // A tempo close to the largest float makes the interval almost zero. The grid is then empty
    // rather than endless, and a step must still give a finite time.
    tempo.bpm = 3e38f;
    EXPECT_EQ(Beats::Visible(tempo, lane).first, Beats::Visible(tempo, lane).end);
    EXPECT_TRUE(std::isfinite(Beats::Next(tempo, 1000.f)));
}

TEST(TempoOverlayState, StoredValuesAreBroughtIntoTheirRanges)
{
    const auto read = [](float bpm, float offset, uint32_t row) {
        TempoOverlayState tempo;
        QVX_Reflect::ReadJson(tempo, {{"bpm", bpm}, {"beatOffsetSeconds", offset}, {"measureIndex", row}}, true);
        return std::tuple(tempo.bpm, tempo.beatOffsetSeconds, tempo.measureIndex);
    };
    EXPECT_EQ(read(-5.f, 1e30f, 10), std::tuple(1.f, 10.f, 9u));
    // NaN has no nearest limit, so the tempo comes back as 100 and the offset as 0. The row fits
    // 32 unsigned bits but would be negative as a signed number, and it must still end at the
    // upper limit.
    EXPECT_EQ(read(NAN, NAN, 4'000'000'000), std::tuple(100.f, 0.f, 9u));
}

TEST(ScriptDrawing, TheHighlightTakesOverFromItsOwnThreshold)
{
    BaseOverlayState state{.MaxSpeedPerSecond = 300.f};
    EXPECT_EQ(ScriptDrawing::SpeedColor(0.f, state), IM_COL32_WHITE);
    EXPECT_EQ(ScriptDrawing::SpeedColor(900.f, state), IM_COL32(255, 0, 0, 255));
    const ImU32 below = ScriptDrawing::SpeedColor(299.f, state);

    state.ShowMaxSpeedHighlight = true;
    EXPECT_EQ(ScriptDrawing::SpeedColor(299.f, state), below);
    // The threshold itself belongs to the highlight: 300 takes its colour, while 299 keeps the one
    // it had with the highlight off.
    EXPECT_EQ(ScriptDrawing::SpeedColor(300.f, state), IM_COL32(0, 0, 255, 255));
}

class Overlays : public EditorFixture
{
protected:
    Overlays()
    {
        ui.draw = [this] { ShowModeWindow(); };
    }
};

TEST_F(Overlays, AnFpsOverrideSnapsThePlayerAndSetsTheStepsUntilTheOverlayIsChosenAgain)
{
    player.SetPositionExact(0.27);
    player.SetPaused(false);
    ui.Click("FPS override");
    // The checkbox and the number field share one label, and the index 1 picks the field. At 10
    // frames a second the nearest frame to 0.27 is 0.3.
    Enter("FPS override", "10", 1);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_NEAR(player.CurrentTime(), 0.3, 1e-6);

    scripting.Overlay().NextFrame();
    EXPECT_NEAR(player.CurrentTime(), 0.4, 1e-6);
    // PreviousFrame gives the step to take, not the time to arrive at, so it is negative.
    EXPECT_FLOAT_EQ(scripting.PreviousFrame(0.f), -0.1f);

    // An override of 0 would make a frame endless; it is raised to 1, which gives frames of one
    // second.
    Enter("FPS override", "0", 1);
    EXPECT_EQ(scripting.FrameTime(), 1.f);

    Choose("##OverlayMode", "Frame");
    EXPECT_EQ(scripting.FrameTime(), player.FrameTime());
}

TEST_F(Overlays, TheTempoFollowsItsSettingsAndTheHoveredDivision)
{
    Choose("##OverlayMode", "Tempo");
    Enter("BPM", "-3");
    // -3 is raised to 1 BPM, where a beat takes 60000 ms and four of them 240000 ms.
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Interval: 240000.00ms"));

    Enter("BPM", "120");
    ui.Click("###SNAP");
    ui.Frames(2);
    // Hovering the entry is enough to apply it, without a click. At 120 BPM an eighth of a measure
    // is 0.25 s, so from 0.3 the next beat, at 0.5, is 0.2 away.
    ui.MoveMouse(ui.Find("8th measures").value().Centre());
    scripting.Overlay().NextFrame();
    EXPECT_EQ(player.CurrentTime(), 0.25);
    EXPECT_FLOAT_EQ(scripting.NextFrame(0.3f), 0.2f);
}

} // namespace
