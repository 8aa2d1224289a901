#pragma once

#include "media/gl/GlTexture.h"

#include <cstdint>

/// A GL program that takes the place of the UI's own for one image. A draw callback in front of the image calls the
/// derived class's `Use`, and `ImDrawCallback_ResetRenderState` follows the image.
///
/// A program that fails to compile or link is logged and draws nothing useful. Main thread only, GL context current.
class ShaderBase
{
public:
    ShaderBase(const ShaderBase&) = delete;
    ShaderBase& operator=(const ShaderBase&) = delete;

protected:
    /// The fragment stage gets `in vec2 Frag_UV`, writes `out vec4 Out_Color` and declares neither, nor its version.
    /// A sampler named "Texture" reads the image's texture.
    explicit ShaderBase(const char* fragmentSource);
    /// The program lasts as long as the GL context.
    ~ShaderBase();

    /// Switches from the UI's program to this one, with the projection of the viewport that is being rendered.
    void Use();
    int Location(const char* uniform) const;
    /// Lets a sampler read a texture other than the image's. There is room for one such.
    void SetSampler(const char* uniform, const GlTexture& texture) const;

private:
    void LinkLikeUiProgram();

    uint32_t program;
    bool linked = false;
};
