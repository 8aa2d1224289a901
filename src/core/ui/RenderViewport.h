#pragma once

#include <imgui.h>

#include <array>

/// While one of these lives, draw callbacks can tell which viewport is being rendered.
class RenderViewport
{
public:
    explicit RenderViewport(const ImGuiViewport& viewport);
    RenderViewport(const RenderViewport&) = delete;
    RenderViewport& operator=(const RenderViewport&) = delete;
    ~RenderViewport();

    /// The matrix with which the UI renderer draws that viewport, column by column. For draw callbacks only.
    static std::array<float, 16> Projection();
};
