/*
 * Draws a piece of UI into a bitmap, apart from the UI on screen. `Render` sets up a framebuffer
 * and a temporary context, runs `draw` through whole UI frames, and sends only the last frame's
 * draw data to GL before it reads the pixels.
 */
#include "media/gl/OffscreenUi.h"

#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/RenderViewport.h"
#include "media/gl/GlFramebuffer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace {

constexpr int FramesUntilShown = 2;

/// A UI context with a renderer of its own, current for as long as it lives.
class TemporaryContext
{
public:
    TemporaryContext()
    {
        ImGui::SetCurrentContext(ImGui::CreateContext());
        // Keeps the temporary windows from loading or saving settings in a file.
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplOpenGL3_Init("#version 330 core");
    }

    TemporaryContext(const TemporaryContext&) = delete;
    TemporaryContext& operator=(const TemporaryContext&) = delete;

    ~TemporaryContext()
    {
        // The renderer's data belongs to the temporary context, so it is shut down while that one
        // still exists and is current.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        ImGui::SetCurrentContext(previous);
    }

private:
    // Initialized before the constructor's body runs, so it holds the caller's context and not the
    // new one.
    ImGuiContext* previous = ImGui::GetCurrentContext();
};

} // namespace

Bitmap OffscreenUi::Render(int width, int height, const std::function<void()>& draw, std::optional<float> fontSize)
{
    GlFramebuffer target;
    if (!target.Resize(width, height)) {
        return {};
    }

    const TemporaryContext context;
    ImGui::GetIO().DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    if (fontSize) {
        QVX_FontAtlasBuilder::BuildForTemporaryContext(*fontSize);
    }
    for (int frame = 0; frame < FramesUntilShown; ++frame) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        draw();
        ImGui::Render();
    }

    const GlFramebuffer::Binding binding(target);
    const RenderViewport viewport(*ImGui::GetMainViewport());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return target.ReadPixels();
}
