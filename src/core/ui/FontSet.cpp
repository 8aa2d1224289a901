#include "core/ui/FontSet.h"

#include "core/log/Logger.h"

namespace {

constexpr float LargeFontScale = 2.f;
constexpr int HorizontalOversampling = 2;

enum class Placement
{
    NewFont,
    MergedIntoLast
};

/// The atlas only borrows the bytes of `file`.
void AddFont(ImFontAtlas& atlas, const FontFile& file, float size, const ImWchar* ranges, Placement placement)
{
    ImFontConfig config;
    config.FontData = const_cast<uint8_t*>(file.Contents().data());
    config.FontDataSize = static_cast<int>(file.Contents().size());
    config.SizePixels = size;
    config.GlyphRanges = ranges;
    config.OversampleH = HorizontalOversampling;
    config.MergeMode = placement == Placement::MergedIntoLast;
    atlas.AddFont(&config);
    // Disowned only now, since AddFont copies data that it is told it doesn't own, and the CJK font is large.
    atlas.ConfigData.back().FontDataOwnedByAtlas = false;
}

bool LackAGlyph(const FontFile& text, const FontFile* icons, const ImWchar* ranges)
{
    for (; ranges[0] != 0; ranges += 2) {
        for (int character = ranges[0]; character <= ranges[1]; ++character) {
            const bool isControl = character < 0x20 || (character >= 0x7F && character < 0xA0);
            if (!isControl && !text.HasGlyph(character) && !(icons && icons->HasGlyph(character))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

FontSet::FontSet(const std::filesystem::path& folder)
    : mainFont{folder / "RobotoMono-Regular.ttf"}, iconFont{folder / "fontawesome-webfont.ttf"},
      cjkFont{folder / "NotoSansCJKjp-Regular.otf"}
{}

void FontSet::SetOverride(const std::filesystem::path& path)
{
    overrideFont = Source{path};
}

void FontSet::Build(ImFontAtlas& atlas, float size, const ImWchar* ranges)
{
    atlas.Clear();
    AddFonts(atlas, size, ranges);
    atlas.Build();
    // The atlas may outlive the files and the ranges that it borrowed.
    atlas.ClearInputData();
}

void FontSet::AddFonts(ImFontAtlas& atlas, float size, const ImWchar* ranges)
{
    const bool overridden = !overrideFont.path.empty();
    const FontFile* chosen = (overridden ? overrideFont : mainFont).Load();
    const FontFile* base = !chosen && overridden ? mainFont.Load() : chosen;
    if (!base) {
        atlas.AddFontDefault();
        return;
    }

    AddFont(atlas, *base, size, ranges, Placement::NewFont);
    const FontFile* icons = iconFont.Load();
    // Reading the large CJK font would take a tenth of the start-up, and English has no use for it.
    const FontFile* cjk = LackAGlyph(*base, icons, ranges) ? cjkFont.Load() : nullptr;
    for (const FontFile* file : {icons, cjk}) {
        if (file) {
            AddFont(atlas, *file, size, ranges, Placement::MergedIntoLast);
        }
    }
    if (chosen) {
        AddFont(atlas, *chosen, size * LargeFontScale, ranges, Placement::NewFont);
    }
}

const FontFile* FontSet::Source::Load()
{
    if (!file) {
        file = FontFile::Load(path);
    }
    if (!file) {
        QVX_LOG_ERROR("Failed to load \"%s\"", path.string().c_str());
        return nullptr;
    }
    return &*file;
}
