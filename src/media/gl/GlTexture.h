#pragma once

#include <imgui.h>

#include <cstdint>
#include <span>

/// A two-dimensional texture, filtered linearly and clamped at its edges, without storage at first.
/// It needs a current GL context from its construction to its destruction.
class GlTexture
{
public:
    GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    uint32_t Name() const { return name; }
    ImTextureID UiId() const { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(name)); }

    /// Replaces the storage by RGBA pixels of undefined content.
    void AllocateRgba(int width, int height);
    /// Replaces the storage by one row of floats, which a shader finds in the red channel.
    void SetRow(std::span<const float> values);

private:
    uint32_t name = 0;
};
