/*
 * Owns one GL texture name and replaces its storage on demand, either with RGBA pixels or with a
 * row of floats. Each method leaves texture 0 bound on the active unit, not the texture that was
 * bound before.
 */
#include "media/gl/GlTexture.h"

#include <glad/gl.h>

GlTexture::GlTexture()
{
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlTexture::~GlTexture()
{
    glDeleteTextures(1, &name);
}

void GlTexture::AllocateRgba(int width, int height)
{
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTexture::SetRow(std::span<const float> values)
{
    glBindTexture(GL_TEXTURE_2D, name);
    // This format keeps the floats as they are, without clamping them to 0..1.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, static_cast<GLsizei>(values.size()), 1, 0, GL_RED, GL_FLOAT, values.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}
