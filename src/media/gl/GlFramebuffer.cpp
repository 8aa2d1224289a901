/*
 * Wraps a GL framebuffer whose colour goes into its own texture, for drawing offscreen and reading
 * the result back. `Resize` and `ReadPixels` both use a `Binding`, which restores the framebuffer
 * that was bound before, so they can run in the middle of other drawing.
 */
#include "media/gl/GlFramebuffer.h"

#include <glad/gl.h>

GlFramebuffer::Binding::Binding(const GlFramebuffer& framebuffer)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name);
}

GlFramebuffer::Binding::~Binding()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

GlFramebuffer::GlFramebuffer()
{
    glGenFramebuffers(1, &name);
}

GlFramebuffer::~GlFramebuffer()
{
    glDeleteFramebuffers(1, &name);
}

bool GlFramebuffer::Resize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    texture.AllocateRgba(width, height);

    const Binding binding(*this);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return false;
    }
    // New storage has undefined content, so it is cleared before anyone draws over it.
    constexpr GLfloat Transparent[Bitmap::Channels] = {};
    glClearBufferfv(GL_COLOR, 0, Transparent);
    return true;
}

Bitmap GlFramebuffer::ReadPixels() const
{
    Bitmap bitmap{width, height, Bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * Bitmap::Channels)};
    const Binding binding(*this);
    // GL delivers the bottom row first. Rows of four-byte pixels also fit GL's default alignment
    // without padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}
