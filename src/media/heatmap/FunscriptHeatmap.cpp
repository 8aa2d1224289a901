/*
 * Turns a script's movements into a row of 2048 mean speeds and draws it as a coloured strip.
 * `Update` computes the row and puts it into the texture. `DrawHeatmap` only queues the drawing:
 * the shader gets the texture when the list is rendered and `ShaderCallback` runs.
 * `RenderToBitmap` draws the same strip through an offscreen UI.
 */
#include "media/heatmap/FunscriptHeatmap.h"

#include "media/gl/OffscreenUi.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// A time equal to the duration gives 2048 and so no bin, while one less than a bin before 0 is
// truncated into bin 0. With a duration of 0 the quotient is infinite or NaN, which fails the test
// too.
std::optional<size_t> BinAt(float time, float binWidth)
{
    const float bin = time / binWidth;
    if (bin > -1.f && bin < FunscriptHeatmap::BinCount) {
        return static_cast<size_t>(bin);
    }
    return std::nullopt;
}

} // namespace

const ColorGradient& FunscriptHeatmap::SpeedGradient()
{
    static const ColorGradient gradient{
        {0.f, {1.f, 1.f, 1.f, 1.f}},
        {1.f / 3.f, {0.4f, 1.f, 0.f, 1.f}},
        {2.f / 3.f, {1.f, 1.f, 0.f, 1.f}},
        {1.f, {1.f, 0.f, 0.f, 1.f}},
    };
    return gradient;
}

FunscriptHeatmap::Bins FunscriptHeatmap::SpeedBins(float duration, const FunscriptArray& actions)
{
    Bins speeds{};
    std::array<uint32_t, BinCount> counts{};
    const float binWidth = duration / BinCount;

    for (size_t index = 1; index < actions.size(); ++index) {
        const FunscriptAction from = actions[index - 1];
        const FunscriptAction to = actions[index];
        const auto first = BinAt(from.at, binWidth);
        const auto last = BinAt(to.at, binWidth);
        if (!first || !last) {
            continue;
        }
        const float speed = static_cast<float>(std::abs(to.pos - from.pos)) / (to.at - from.at);
        // From bin 3 to bin 6 this fills 3, 4 and 5; a movement within bin 3 fills just that one.
        for (size_t bin = *first; bin < std::max(*last, *first + 1); ++bin) {
            speeds[bin] += speed;
            ++counts[bin];
        }
    }

    for (size_t bin = 0; bin < speeds.size(); ++bin) {
        // A bin that no movement crossed is divided by 1 instead of 0 and stays 0. A mean speed of
        // 200 gives 200 / 400 = 0.5.
        speeds[bin] = std::min(speeds[bin] / static_cast<float>(std::max(counts[bin], 1u)) / MaxSpeed, 1.f);
    }
    return speeds;
}

FunscriptHeatmap::FunscriptHeatmap()
{
    texture.SetRow(Bins{});
}

void FunscriptHeatmap::Update(float duration, const FunscriptArray& actions)
{
    texture.SetRow(SpeedBins(duration, actions));
}

void FunscriptHeatmap::DrawHeatmap(ImDrawList* drawList, ImVec2 min, ImVec2 max)
{
    drawList->AddCallback(ShaderCallback, this);
    // The shader samples the heatmap's own texture, so the image needs none.
    drawList->AddImage(nullptr, min, max);
    drawList->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

Bitmap FunscriptHeatmap::RenderToBitmap(int width, int height)
{
    return OffscreenUi::Render(std::clamp(width, 1, OffscreenUi::MaxSize), std::clamp(height, 1, OffscreenUi::MaxSize),
                               [this] { DrawHeatmap(ImGui::GetForegroundDrawList(), {}, ImGui::GetIO().DisplaySize); });
}

void FunscriptHeatmap::ShaderCallback(const ImDrawList*, const ImDrawCmd* command)
{
    auto& heatmap = *static_cast<FunscriptHeatmap*>(command->UserCallbackData);
    heatmap.shader.Use(heatmap.texture);
}
