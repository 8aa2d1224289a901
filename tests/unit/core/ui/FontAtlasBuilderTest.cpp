/*
 * Checks which characters the font atlas contains and when it is rebuilt. Requested characters
 * only collect in a static set; they become visible with the next rebuild, which is skipped when
 * nothing new was asked for and no rebuild was forced. Tests look glyphs up in the default font of
 * the current ImGui context, so the fixture creates a headless one first. The last tests cover a
 * failing font override, a second context and the upload to an OpenGL texture.
 */
#include "core/ui/FontAtlasBuilder.h"

#include "core/text/Localization.h"
#include "core/ui/Icons.h"
#include "support/GlContext.h"
#include "support/HeadlessUi.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <glad/gl.h>
#include <gmock/gmock.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

namespace {

// The set of used characters lasts as long as the process, so each test asks for characters of its own.
class FontAtlasBuilder : public testing::Test
{
protected:
    // The member `ui` is constructed before this body runs, so the rebuild finds its ImGui
    // context.
    FontAtlasBuilder() { QVX_FontAtlasBuilder::Rebuild(18.f); }

    static float FontSize() { return ImGui::GetIO().FontDefault->FontSize; }

    // Uses the lookup without fallback, because the normal one returns a substitute glyph and
    // would hide a missing character. Line breaks are passed over since they are not drawn.
    static bool CanShow(const char* text)
    {
        while (*text) {
            unsigned int character = 0;
            text += ImTextCharFromUtf8(&character, text, nullptr);
            if (character != '\n' && !ImGui::GetIO().FontDefault->FindGlyphNoFallback(character)) {
                return false;
            }
        }
        return true;
    }

    static void ExpectEveryTextCanBeShown()
    {
        for (const auto& [name, key] : QVX_DefaultStrings::KeyMapping) {
            EXPECT_TRUE(CanShow(TrText(key))) << name;
        }
    }

    HeadlessUi ui;
};

TEST_F(FontAtlasBuilder, StartsWithLatinTheIconsAndTheBuiltInTexts)
{
    EXPECT_TRUE(CanShow("~éÿ"));
    for (const char* icon : Icon::All) {
        EXPECT_TRUE(CanShow(icon)) << icon;
    }
    ExpectEveryTextCanBeShown();
}

TEST_F(FontAtlasBuilder, RebuildsOnlyForANewCharacterOrWhenForced)
{
    QVX_FontAtlasBuilder::AddText("猫");
    EXPECT_FALSE(CanShow("猫"));
    QVX_FontAtlasBuilder::Rebuild(18.f);
    EXPECT_TRUE(CanShow("猫"));

    // Both characters are already in the atlas, so the rebuild is skipped and even the new size of
    // 20 is ignored until a rebuild is forced.
    QVX_FontAtlasBuilder::AddText("a猫");
    QVX_FontAtlasBuilder::Rebuild(20.f);
    EXPECT_EQ(FontSize(), 18.f);

    QVX_FontAtlasBuilder::ForceRebuild();
    QVX_FontAtlasBuilder::Rebuild(20.f);
    EXPECT_EQ(FontSize(), 20.f);
    EXPECT_EQ(QVX_FontAtlasBuilder::LargeFont()->FontSize, 40.f);
}

TEST_F(FontAtlasBuilder, TakesAnyBytesAsText)
{
    using namespace std::string_view_literals;
    // The inputs are a view without data, a zero inside the text, invalid bytes with a cut-off
    // sequence, and a character beyond 16 bits. Reading stops at the zero, so the bird after it is
    // not added; bad bytes count as U+FFFD.
    for (const std::string_view text : {std::string_view(), "犬\0鳥"sv, "\xC0\x80\xFF\xE7\x8C"sv, "😀"sv}) {
        QVX_FontAtlasBuilder::AddText(text);
    }
    QVX_FontAtlasBuilder::Rebuild(18.f);

    EXPECT_TRUE(CanShow("A犬\uFFFD"));
    EXPECT_FALSE(CanShow("鳥"));
}

TEST_F(FontAtlasBuilder, HasEveryGlyphOfTheJapaneseTranslation)
{
    WriteText(QVX_Localization::EnsureFolder() / "Glyphs.csv", ReadText(SourcePath("data/lang/Japanese.csv")));
    ASSERT_TRUE(QVX_Localization::LoadCsv("Glyphs.csv"));
    // The texts are already in the table, so the file can go at once and does not appear in the
    // translations of other tests.
    std::filesystem::remove(QVX_Localization::EnsureFolder() / "Glyphs.csv");

    QVX_FontAtlasBuilder::AddTranslationGlyphs();
    QVX_FontAtlasBuilder::Rebuild(18.f);

    ExpectEveryTextCanBeShown();
    // The table is shared by the whole process, so later tests need the built-in texts back.
    QVX_Localization::ResetToDefault();
}

TEST_F(FontAtlasBuilder, HasNoLargeFontWhileTheOverrideFails)
{
    QVX_FontAtlasBuilder::SetFontOverride("/no/such/font.ttf");
    QVX_FontAtlasBuilder::Rebuild(18.f);
    EXPECT_EQ(QVX_FontAtlasBuilder::LargeFont(), nullptr);

    // The override is static as well and would otherwise affect the tests that follow. Changing it
    // is enough for the next Rebuild to do its work.
    QVX_FontAtlasBuilder::SetFontOverride({});
    QVX_FontAtlasBuilder::Rebuild(18.f);
    EXPECT_NE(QVX_FontAtlasBuilder::LargeFont(), nullptr);
}

TEST_F(FontAtlasBuilder, ATemporaryContextLeavesTheMainOneItsFontsAndRequests)
{
    ImGuiContext* mainContext = ImGui::GetCurrentContext();
    const ImFont* largeFont = QVX_FontAtlasBuilder::LargeFont();
    // Requested but not yet built. The temporary context must show it without using up the
    // request, so that the Rebuild of the main context still adds it.
    QVX_FontAtlasBuilder::AddText("魚");

    ImGui::SetCurrentContext(ImGui::CreateContext());
    QVX_FontAtlasBuilder::BuildForTemporaryContext(24.f);
    EXPECT_TRUE(CanShow("魚"));
    EXPECT_EQ(QVX_FontAtlasBuilder::LargeFont()->FontSize, 48.f);
    // Destroys the current context, which is the temporary one; the main one has to be made
    // current again afterwards.
    ImGui::DestroyContext();
    ImGui::SetCurrentContext(mainContext);

    EXPECT_EQ(QVX_FontAtlasBuilder::LargeFont(), largeFont);
    QVX_FontAtlasBuilder::Rebuild(18.f);
    EXPECT_TRUE(CanShow("魚"));
}

TEST_F(FontAtlasBuilder, UploadsIntoTheTextureThatTheBackEndMade)
{
    const GlContext gl;
    const LogCapture log;
    ImGui_ImplOpenGL3_Init("#version 330 core\n");
    // Makes the back end create its font texture, so that the atlas has an ID to keep.
    ImGui_ImplOpenGL3_NewFrame();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImTextureID texture = atlas.TexID;
    const int oldWidth = atlas.TexWidth;

    QVX_FontAtlasBuilder::ForceRebuild();
    // Glyphs at 64 pixels need a larger atlas than those at 18, so the texture's width shows
    // whether the upload took place.
    QVX_FontAtlasBuilder::Rebuild(64.f);

    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(texture)));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_GT(width, oldWidth);
    EXPECT_EQ(width, atlas.TexWidth);
    EXPECT_EQ(atlas.TexID, texture);
    // The pixels are released once the texture holds them.
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_THAT(log.Infos(), testing::ElementsAre(testing::StartsWith("Font atlas was rebuilt. Took "),
                                                  Util::Format("New font atlas size: %dx%d", width, atlas.TexHeight)));
    // Must come before `gl` goes out of scope, since the back end deletes its OpenGL objects here.
    ImGui_ImplOpenGL3_Shutdown();
}

} // namespace
