/*
 * Keeps the font atlas in step with the characters to be shown. Texts go into a growing character
 * set, and a new character or another font only sets a flag; the next Rebuild then builds the
 * atlas once for all of them and replaces the texture's image. Building works on the current ImGui
 * context, while the character set, the fonts and the flag are shared by all contexts.
 */
#include "core/ui/FontAtlasBuilder.h"

#include "core/log/Logger.h"
#include "core/text/Localization.h"
#include "core/ui/FontSet.h"
#include "core/ui/Icons.h"
#include "core/util/Paths.h"

#include <glad/gl.h>
#include <imgui_internal.h>

#include <chrono>
#include <utility>

namespace {

constexpr int DefaultFontIndex = 0;
constexpr int LargeFontIndex = 1;

/// The characters in use. The set only grows.
class CharacterSet
{
public:
    CharacterSet()
    {
        // A pair of first and last character, then the zero that ends the list.
        constexpr ImWchar Latin1[] = {0x0020, 0x00FF, 0};
        characters.AddRanges(Latin1);
        for (const char* icon : Icon::All) {
            Add(icon);
        }
        for (const char* text : QVX_DefaultStrings::Default) {
            Add(text);
        }
    }

    /// Returns whether a character was new.
    bool Add(std::string_view text)
    {
        // U+0000 must stay out of the set: as the first range it would end the list.
        text = text.substr(0, text.find('\0'));
        bool grown = false;
        const char* end = text.data() + text.size();
        for (const char* next = text.data(); next < end;) {
            unsigned int character = 0;
            next += ImTextCharFromUtf8(&character, next, end);
            // Asked before the bit is set, or no character would ever count as new.
            grown |= !characters.GetBit(character);
            characters.SetBit(character);
        }
        return grown;
    }

    ImVector<ImWchar> Ranges()
    {
        ImVector<ImWchar> ranges;
        characters.BuildRanges(&ranges);
        return ranges;
    }

private:
    ImFontGlyphRangesBuilder characters;
};

struct Builder
{
    CharacterSet usedChars;
    FontSet fonts{Util::DataPath("fonts")};
    // True at first, so that the first Rebuild builds even when no text was added.
    bool rebuildNeeded = true;
};

Builder& TheBuilder()
{
    static Builder builder;
    return builder;
}

/// Replaces the image of the back end's texture, which keeps its name.
void Upload(ImFontAtlas& atlas, ImTextureID texture)
{
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(texture)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The rows are tightly packed; a row length left set by other code would skew the image.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);

    atlas.ClearTexData();
    atlas.SetTexID(texture);
}

void BuildCurrentAtlas(float fontSize)
{
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas& atlas = *io.Fonts;
    // Read before the build, so that Upload can put the same texture back whatever the build does
    // to this field.
    const ImTextureID texture = atlas.TexID;

    const auto start = std::chrono::steady_clock::now();
    Builder& builder = TheBuilder();
    // The ranges are a temporary that is freed at the end of this statement, so no pointer to them
    // may be kept.
    builder.fonts.Build(atlas, fontSize, builder.usedChars.Ranges().Data);
    io.FontDefault = atlas.Fonts[DefaultFontIndex];
    const std::chrono::duration<double> buildTime = std::chrono::steady_clock::now() - start;

    // Without a texture the back end has yet to start a frame, and will make one from the atlas then.
    if (texture) {
        Upload(atlas, texture);
        QVX_LOG_INFO("Font atlas was rebuilt. Took %0.3lf seconds.", buildTime.count());
        QVX_LOG_INFO("New font atlas size: %dx%d", atlas.TexWidth, atlas.TexHeight);
    }
}

} // namespace

void QVX_FontAtlasBuilder::AddText(std::string_view text)
{
    if (TheBuilder().usedChars.Add(text)) {
        ForceRebuild();
    }
}

void QVX_FontAtlasBuilder::AddTranslationGlyphs()
{
    // A key without a translation yields its built-in text, whose characters are in the set from
    // the start and cost no rebuild.
    for (size_t key = 0; key < QVX_DefaultStrings::Default.size(); ++key) {
        AddText(TrText(static_cast<Tr>(key)));
    }
}

void QVX_FontAtlasBuilder::SetFontOverride(const std::filesystem::path& path)
{
    TheBuilder().fonts.SetOverride(path);
    ForceRebuild();
}

void QVX_FontAtlasBuilder::ForceRebuild()
{
    TheBuilder().rebuildNeeded = true;
}

void QVX_FontAtlasBuilder::Rebuild(float fontSize)
{
    const bool newContext = ImGui::GetIO().FontDefault == nullptr;
    // The exchange comes first so that it also runs for a new context; otherwise the flag would
    // stay set and cause a second build at the next call.
    if (std::exchange(TheBuilder().rebuildNeeded, false) || newContext) {
        BuildCurrentAtlas(fontSize);
    }
}

void QVX_FontAtlasBuilder::BuildForTemporaryContext(float fontSize)
{
    // Leaves the flag alone, so a rebuild that is still due in the lasting context isn't lost.
    BuildCurrentAtlas(fontSize);
}

ImFont* QVX_FontAtlasBuilder::LargeFont()
{
    if (!ImGui::GetCurrentContext()) {
        return nullptr;
    }
    const ImVector<ImFont*>& fonts = ImGui::GetIO().Fonts->Fonts;
    return fonts.Size > LargeFontIndex ? fonts[LargeFontIndex] : nullptr;
}
