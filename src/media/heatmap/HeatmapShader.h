#pragma once

#include "media/gl/ShaderBase.h"

/// Colours an image by a row of speeds, from black through blue, cyan, green and yellow to red, darker towards the top.
class HeatmapShader final : public ShaderBase
{
public:
    HeatmapShader();

    /// For a draw callback. The speeds run from 0 to 1.
    void Use(const GlTexture& speeds);
};
