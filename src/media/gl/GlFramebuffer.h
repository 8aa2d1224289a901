#pragma once

#include "core/util/Png.h"
#include "media/gl/GlTexture.h"

/// A framebuffer that draws into an RGBA texture of its own. It needs a current GL context all its life.
class GlFramebuffer
{
public:
    /// Sends drawing and reading to a framebuffer for as long as it lives.
    class Binding
    {
    public:
        explicit Binding(const GlFramebuffer& framebuffer);
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;
        ~Binding();

    private:
        int previous = 0;
    };

    /// Has no size, and can't be drawn into, until `Resize`.
    GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer();

    /// Makes every pixel transparent black; the texture keeps its name. False when the framebuffer is not complete.
    [[nodiscard]] bool Resize(int newWidth, int newHeight);

    uint32_t Name() const { return name; }
    const GlTexture& Texture() const { return texture; }
    int Width() const { return width; }
    int Height() const { return height; }

    Bitmap ReadPixels() const;

private:
    GlTexture texture;
    uint32_t name = 0;
    int width = 0;
    int height = 0;
};
