#pragma once

#include <cstdint>

/// The texture that a player's frames are rendered into, with its framebuffer. It makes no GL call before it has a
/// size.
class FrameTarget
{
public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    /// Makes it a black picture of this size. The texture keeps its name.
    void Reset(int newWidth, int newHeight);

    uint32_t Framebuffer() const { return framebuffer; }
    uint32_t Texture() const { return texture; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void Create();

    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    int width = 0;
    int height = 0;
};

/// Puts the bound framebuffer and the viewport back as they were when it was made.
class FramebufferGuard
{
public:
    FramebufferGuard();
    FramebufferGuard(const FramebufferGuard&) = delete;
    FramebufferGuard& operator=(const FramebufferGuard&) = delete;
    ~FramebufferGuard();

private:
    int framebuffer = 0;
    int viewport[4] = {};
};
