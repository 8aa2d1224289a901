/*
 * Checks the heatmap in two stages: the mean speed in each time bin as numbers, and the picture
 * drawn from a script as pixels. Speeds are fractions of 400 units a second, so 100 units in half
 * a second, or 200 a second, come out as 0.5. The tables cover the limits of time and speed as
 * well as ordinary movements.
 */
#include "media/heatmap/FunscriptHeatmap.h"

#include "media/Pixels.h"
#include "support/GlContext.h"

#include <map>

namespace {

/// Makes each bin a second wide.
constexpr float Duration = FunscriptHeatmap::BinCount;

// Drops the empty bins, so that a case lists just those with movement.
std::map<size_t, float> FilledBins(float duration, const FunscriptArray& actions)
{
    std::map<size_t, float> filled;
    const auto bins = FunscriptHeatmap::SpeedBins(duration, actions);
    for (size_t bin = 0; bin < bins.size(); ++bin) {
        if (bins[bin] != 0.f) {
            filled[bin] = bins[bin];
        }
    }
    return filled;
}

TEST(FunscriptHeatmap, BinsHoldTheMeanSpeedOfWhatCrossesThem)
{
    // In "mean before the limit", 75 units in an eighth of a second are 1.5 and the rest that
    // follows is 0, which gives 0.75; limiting first would give 0.5.
    const struct
    {
        const char* name;
        float duration;
        FunscriptArray actions;
        std::map<size_t, float> bins;
    } cases[] = {
        {"one action", Duration, {{5.f, 50}}, {}},
        {"inside one bin", Duration, {{5.f, 0}, {5.5f, 100}}, {{5, 0.5f}}},
        {"not the end bin", Duration, {{10.f, 100}, {12.f, 0}}, {{10, 0.125f}, {11, 0.125f}}},
        {"mean before the limit", Duration, {{7.f, 0}, {7.125f, 75}, {7.25f, 75}}, {{7, 0.75f}}},
        {"too fast", Duration, {{7.f, 0}, {7.125f, 100}}, {{7, 1.f}}},
        {"ends at the duration", Duration, {{2040.f, 0}, {Duration, 100}}, {}},
        {"far-off times", Duration, {{-1e30f, 0}, {3.f, 100}, {1e30f, 0}}, {}},
        {"no duration", 0.f, {{0.f, 0}, {1.f, 100}}, {}},
    };
    for (const auto& [name, duration, actions, bins] : cases) {
        EXPECT_EQ(FilledBins(duration, actions), bins) << name;
    }
}

TEST(FunscriptHeatmap, ABinCountsMoreMovementsThanSixteenBitsHold)
{
    std::vector<FunscriptAction> actions;
    // These are 65537 movements of 100 units a second, brought into bin 0 by the long duration. A
    // 16-bit count would wrap to 1 and spoil the mean of 0.25.
    for (int index = 0; index <= 0x10001; ++index) {
        actions.emplace_back(static_cast<float>(index), index % 2 * 100);
    }
    EXPECT_FLOAT_EQ(FunscriptHeatmap::SpeedBins(1e9f, FunscriptArray(actions))[0], 0.25f);
}

TEST(FunscriptHeatmap, SpeedGradientRunsFromWhiteThroughGreenAndYellowToRed)
{
    const std::pair<float, ImU32> cases[] = {
        {-1.f, IM_COL32(255, 255, 255, 255)}, {NAN, IM_COL32(255, 255, 255, 255)},
        {0.334f, IM_COL32(102, 255, 0, 255)}, {0.8f, IM_COL32(255, 153, 0, 255)},
        {INFINITY, IM_COL32(255, 0, 0, 255)},
    };
    for (const auto& [position, color] : cases) {
        EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(FunscriptHeatmap::SpeedGradient().At(position)), color) << position;
    }
}

TEST(FunscriptHeatmap, RendersEachSpeedInItsColourAndDarkensUpwards)
{
    const GlContext gl;
    // The duration of 1.001 keeps the last action just inside, since a movement that ends at the
    // duration fills no bin.
    FunscriptHeatmap heatmap;
    // A quarter of a second each at 0, 80, 200 and 400 units a second.
    heatmap.Update(1.001f, {{0.f, 70}, {0.25f, 70}, {0.5f, 50}, {0.75f, 0}, {1.f, 100}});
    // Row 400 is the bottom and row 200 the exact middle, where red is halved to 128.
    const Bitmap bitmap = heatmap.RenderToBitmap(80, 401);

    EXPECT_THAT(PixelAt(bitmap, 10, 400), IsColor(0, 0, 0));
    EXPECT_THAT(PixelAt(bitmap, 30, 400), IsColor(30, 144, 255));
    EXPECT_THAT(PixelAt(bitmap, 50, 400), IsColor(0, 255, 128));
    EXPECT_THAT(PixelAt(bitmap, 70, 400), IsColor(255, 0, 0));
    EXPECT_THAT(PixelAt(bitmap, 70, 200), IsColor(128, 0, 0));
    EXPECT_THAT(PixelAt(bitmap, 70, 0), IsColor(0, 0, 0));

    // The size is clamped to 4096 by 1. Column 4000 falls at 0.98 s, in the fast last quarter, and
    // the single row has its centre at half height, hence half brightness.
    const Bitmap clamped = heatmap.RenderToBitmap(70000, -3);
    EXPECT_EQ(std::pair(clamped.width, clamped.height), std::pair(4096, 1));
    EXPECT_THAT(PixelAt(clamped, 4000, 0), IsColor(128, 0, 0));
}

} // namespace
