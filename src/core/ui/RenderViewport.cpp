#include "core/ui/RenderViewport.h"

namespace {

const ImGuiViewport* current = nullptr;

} // namespace

RenderViewport::RenderViewport(const ImGuiViewport& viewport)
{
    current = &viewport;
}

RenderViewport::~RenderViewport()
{
    current = nullptr;
}

std::array<float, 16> RenderViewport::Projection()
{
    const ImDrawData& drawData = *current->DrawData;
    const float left = drawData.DisplayPos.x;
    const float top = drawData.DisplayPos.y;
    const float right = left + drawData.DisplaySize.x;
    const float bottom = top + drawData.DisplaySize.y;
    // clang-format off
    return {2.f / (right - left),            0.f,                             0.f,  0.f,
            0.f,                             2.f / (top - bottom),            0.f,  0.f,
            0.f,                             0.f,                             -1.f, 0.f,
            (right + left) / (left - right), (top + bottom) / (bottom - top), 0.f,  1.f};
    // clang-format on
}
