#pragma once

#include "core/ui/FontFile.h"

#include <imgui.h>

#include <filesystem>
#include <optional>

/// The program's font files, and how they combine into an atlas. A file is read once, when it is first needed;
/// one that failed is tried again by every build.
class FontSet
{
public:
    /// `folder` holds the fonts that come with the program.
    explicit FontSet(const std::filesystem::path& folder);

    /// Uses the file at `path` as the main font; an empty path means the shipped one.
    void SetOverride(const std::filesystem::path& path);

    /// Replaces the contents of `atlas` by the glyphs of `ranges`, rasterised. Its first font is the main font at
    /// `size` pixels, merged with the icon and CJK fonts; its second the main font alone at twice the size.
    ///
    /// A file that can't be used is logged and left out. The shipped main font then stands in for the override, and
    /// Dear ImGui's own font for the shipped one; in both cases there is no second font.
    void Build(ImFontAtlas& atlas, float size, const ImWchar* ranges);

private:
    struct Source
    {
        std::filesystem::path path;
        std::optional<FontFile> file;

        /// Null, and logged, when the file can't be used.
        const FontFile* Load();
    };

    void AddFonts(ImFontAtlas& atlas, float size, const ImWchar* ranges);

    Source overrideFont;
    Source mainFont;
    Source iconFont;
    Source cjkFont;
};
