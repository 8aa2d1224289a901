#pragma once

#include "core/util/Png.h"
#include "funscript/script/FunscriptArray.h"
#include "media/heatmap/ColorGradient.h"
#include "media/heatmap/HeatmapShader.h"

#include <array>

/// A strip that shows how fast a script moves, along the whole of the media.
/// An object needs a current GL context all its life; the static functions need none.
class FunscriptHeatmap
{
public:
    /// In position units a second: this speed and any greater one get the last colour.
    static constexpr float MaxSpeed = 400.f;
    static constexpr int BinCount = 2048;
    using Bins = std::array<float, BinCount>;

    /// The colours of the timeline's lines, by speed / `MaxSpeed`.
    static const ColorGradient& SpeedGradient();

    /// For each equal share of the duration, the mean speed of the movements that cross it, from 0 to 1.
    /// A movement doesn't count for the bin in which it ends, unless it also begins there, and not at all if it
    /// reaches outside the duration.
    static Bins SpeedBins(float duration, const FunscriptArray& actions);

    /// Black until the first `Update`.
    FunscriptHeatmap();

    void Update(float duration, const FunscriptArray& actions);

    /// The heatmap must live until the list has been rendered.
    void DrawHeatmap(ImDrawList* drawList, ImVec2 min, ImVec2 max);

    /// The strip alone. Each size is brought into 1..`OffscreenUi::MaxSize`; the bitmap has no pixels on failure.
    Bitmap RenderToBitmap(int width, int height);

private:
    static void ShaderCallback(const ImDrawList*, const ImDrawCmd* command);

    GlTexture texture;
    HeatmapShader shader;
};
