/*
 * Manages the texture and framebuffer that video is rendered into, and saves and restores GL state
 * around such work. `Reset` makes both objects on first use, gives the texture new storage when
 * the size changes, and clears it to black each time, while a `FramebufferGuard` undoes its
 * framebuffer binding.
 */
#include "media/player/FrameTarget.h"

#include "core/log/Logger.h"

#include <glad/gl.h>

FrameTarget::~FrameTarget()
{
    // `Create` makes both names together, so one test covers the texture too. The GL context must
    // still be current here.
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
}

void FrameTarget::Create()
{
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter reads mipmaps. This texture has none and would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void FrameTarget::Reset(int newWidth, int newHeight)
{
    if (framebuffer == 0) {
        Create();
    }
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // Puts the caller's framebuffer back on the early return as well.
    const FramebufferGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        QVX_LOG_ERROR("Failed to create framebuffer for video!");
        return;
    }
    constexpr GLfloat Black[] = {0.f, 0.f, 0.f, 1.f};
    glClearBufferfv(GL_COLOR, 0, Black);
}

FramebufferGuard::FramebufferGuard()
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

FramebufferGuard::~FramebufferGuard()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
