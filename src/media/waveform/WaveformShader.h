#pragma once

#include "media/gl/ShaderBase.h"

#include <array>

/// Draws a row of loudness values as bars around an image's middle line.
class WaveformShader final : public ShaderBase
{
public:
    WaveformShader();

    /// For a draw callback. A loudness of 1 / `scale` fills the height; `samplingOffset` is added to the image's U.
    void Use(const GlTexture& loudness, float samplingOffset, float scale, const std::array<float, 3>& color);
};
