/*
 * Checks, by reading pixels back, what the shaders and the offscreen UI draw. RenderWith switches
 * programs through a draw list callback and stretches a texture over a square bitmap, so a shader
 * test needs just a program and the colour expected at a pixel. The tests create their GlContext
 * before what draws with it, and as locals are destroyed in reverse order, it also outlives them.
 */
#include "media/Pixels.h"
#include "media/gl/OffscreenUi.h"
#include "media/gl/VrShader.h"
#include "support/GlContext.h"
#include "support/HeadlessUi.h"
#include "support/LogCapture.h"

#include <glad/gl.h>

using namespace testing;

namespace {

// Odd, so that pixel 50 has its centre at 50.5 / 101, exactly half way.
constexpr int Size = 101;

/// Fills a square with `texture`, through whichever program `use` switches to.
Bitmap RenderWith(std::function<void()> use, ImTextureID texture = nullptr)
{
    return OffscreenUi::Render(Size, Size, [&] {
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        // A draw callback is a plain function pointer, so the lambda captures nothing and gets
        // `use` through the user data. It has to be queued before the image, which is drawn with
        // the program bound by then.
        list.AddCallback(
            [](const ImDrawList*, const ImDrawCmd* command) {
                (*static_cast<std::function<void()>*>(command->UserCallbackData))();
            },
            &use);
        list.AddImage(texture, {}, ImGui::GetIO().DisplaySize);
    });
}

TEST(VrShader, LooksAtThePartOfThePanoramaThatTheViewIsTurnedTo)
{
    const GlContext gl;
    // Red and green tell which U and V were sampled.
    const GlTexture panorama;
    Bytes pixels;
    for (int texel = 0; texel < 256 * 256; ++texel) {
        pixels.insert(pixels.end(), {static_cast<uint8_t>(texel % 256), static_cast<uint8_t>(texel / 256), 0, 255});
    }
    glBindTexture(GL_TEXTURE_2D, panorama.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // Turning from (0.5, -0.5) to (0.4, -0.25) moves the centre from U 0.25, V 0.5 to U 0.35, V
    // 0.25: U rises as the first value falls.
    const struct
    {
        const char* name;
        VrShader::View view;
        int x, y;
        double u, v;
    } cases[] = {
        {"the default view", {{0.5f, -0.5f}, 0.2f, 1.f, 2.f}, 50, 50, 0.25, 0.5},
        {"its right edge", {{0.5f, -0.5f}, 0.2f, 1.f, 2.f}, 100, 50, 0.423, 0.5},
        {"its top edge", {{0.5f, -0.5f}, 0.2f, 1.f, 2.f}, 50, 0, 0.25, 0.154},
        {"zoomed in", {{0.5f, -0.5f}, 2.f, 1.f, 2.f}, 100, 50, 0.28, 0.5},
        {"a wide window", {{0.5f, -0.5f}, 0.2f, 2.f, 2.f}, 50, 0, 0.25, 0.258},
        {"turned", {{0.4f, -0.25f}, 0.2f, 1.f, 2.f}, 50, 50, 0.35, 0.25},
        {"over and under", {{0.5f, -0.5f}, 0.2f, 1.f, 1.f}, 50, 50, 0.25, 0.25},
    };
    VrShader shader;
    for (const auto& sample : cases) {
        const Bitmap bitmap = RenderWith([&] { shader.Use(sample.view); }, panorama.UiId());
        EXPECT_THAT(PixelAt(bitmap, sample.x, sample.y), IsColor(sample.u * 255, sample.v * 255, 0)) << sample.name;
    }
}

TEST(ShaderBase, LogsWhatTheDriverRefuses)
{
    struct BrokenShader : ShaderBase
    {
        BrokenShader() : ShaderBase("void main() { nonsense }") {}
        using ShaderBase::Use;
    };

    const GlContext gl;
    // Listens before the shader exists, so that errors are caught whether they come on
    // construction or on first use.
    const LogCapture log;
    BrokenShader shader;
    RenderWith([&] { shader.Use(); });
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("ERROR::SHADER::FRAGMENT::COMPILATION_FAILED\n"),
                                          StartsWith("ERROR::SHADER::PROGRAM::LINKING_FAILED\n")));
}

TEST(OffscreenUi, DrawsAWindowWithTextInMidFrameAndLeavesTheMainContextAlone)
{
    const GlContext gl;
    Bitmap bitmap;
    HeadlessUi ui([&] {
        const ImFont* font = ImGui::GetFont();
        bitmap = OffscreenUi::Render(
            64, 64,
            [] {
                ImGui::SetNextWindowPos({});
                ImGui::Begin("##window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
                ImGui::TextUnformatted("H");
                ImGui::End();
            },
            40.f);
        // The font belongs to the outer context, so finding it again shows that Render switched
        // back.
        EXPECT_EQ(ImGui::GetFont(), font);
        ImGui::TextUnformatted("still here");
    });
    EXPECT_THAT(ui.DrawnText(), HasSubstr("still here"));
    EXPECT_THAT(bitmap.pixels, Contains(255));
    EXPECT_THAT(PixelAt(bitmap, 60, 60), IsColor(0, 0, 0, 0));
}

} // namespace
