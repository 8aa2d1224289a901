/*
 * Checks how a font atlas is put together from a main, an icon and a CJK font file, and what takes
 * their place when a file cannot be used. The fixture fills a temporary folder with links to the
 * shipped fonts, so a test can remove or rename them freely. Tests then build the atlas with a few
 * characters, each found in a particular file, and look at the glyphs, the font sizes and the
 * logged errors.
 */
#include "core/ui/FontSet.h"

#include "core/util/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* MainFont = "RobotoMono-Regular.ttf";
constexpr const char* IconFont = "fontawesome-webfont.ttf";
constexpr const char* CjkFont = "NotoSansCJKjp-Regular.otf";

constexpr ImWchar Kanji = u'語';
constexpr ImWchar PlayIcon = 0xF04B;

std::string Failure(const fs::path& path)
{
    return "Failed to load \"" + path.string() + "\"";
}

class FontSetTest : public testing::Test
{
protected:
    FontSetTest()
    {
        for (const char* name : {MainFont, IconFont, CjkFont}) {
            fs::create_symlink(Util::DataPath("fonts") / name, folder / name);
        }
    }

    void Build()
    {
        // Pairs of first and last character, closed by a zero. ImGui stores only the pointer, so
        // the array has to live until the atlas is built.
        constexpr ImWchar Ranges[] = {' ', '~', Kanji, Kanji, PlayIcon, PlayIcon, 0};
        fonts.Build(atlas, 18.f, Ranges);
        ASSERT_TRUE(atlas.IsBuilt());
    }

    bool Has(int font, ImWchar character) const { return atlas.Fonts[font]->FindGlyphNoFallback(character); }
    // Compares a narrow and a wide letter, which tells the monospaced main font from the CJK font
    // used as an override.
    bool IsMonospaced(int font) const
    {
        return atlas.Fonts[font]->GetCharAdvance('i') == atlas.Fonts[font]->GetCharAdvance('W');
    }

    // Declared before `fonts`, which takes its path during construction.
    TempFolder folder;
    FontSet fonts{folder.Path()};
    ImFontAtlas atlas;
    LogCapture log;
};

TEST_F(FontSetTest, MergesThreeFilesAndAddsTheMainFontAtTwiceTheSize)
{
    Build();

    // The first font combines the three files; the second is the main font alone at 2 x 18 = 36,
    // without kanji or icons.
    ASSERT_EQ(atlas.Fonts.Size, 2);
    EXPECT_EQ(atlas.Fonts[0]->FontSize, 18.f);
    EXPECT_TRUE(IsMonospaced(0) && Has(0, Kanji) && Has(0, PlayIcon));
    EXPECT_EQ(atlas.Fonts[1]->FontSize, 36.f);
    EXPECT_TRUE(Has(1, 'A'));
    EXPECT_FALSE(Has(1, Kanji) || Has(1, PlayIcon));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(FontSetTest, AnOverrideReplacesTheMainFontAtBothSizes)
{
    fonts.SetOverride(folder / CjkFont);
    Build();
    EXPECT_FALSE(IsMonospaced(0) || IsMonospaced(1));

    fonts.SetOverride({});
    Build();
    EXPECT_TRUE(IsMonospaced(0) && IsMonospaced(1));
}

TEST_F(FontSetTest, TheShippedFontStandsInForAnOverrideThatIsNoFont)
{
    const std::string font = ReadText(folder / MainFont);
    // Ranges from paths that cannot be read as a file to files that begin like a font but are cut
    // short or have no usable content.
    const fs::path overrides[] = {
        folder / "missing.ttf",
        folder.Path(),
        folder.Write("empty.ttf"),
        folder.Write("text.ttf", "Long enough for a header, but no font."),
        folder.Write("header.ttf", font.substr(0, 20)),
        folder.Write("half.ttf", font.substr(0, font.size() / 2)),
        folder.Write("no-tables.otf", "OTTO" + std::string(100, '\0')),
        folder.Write("far-face.ttc", std::string("ttcf\0\1\0\0\0\0\0\1\x7F\0\0\0", 16)),
    };
    for (const fs::path& path : overrides) {
        const LogCapture failures;
        fonts.SetOverride(path);
        Build();

        // Only the merged font remains, as the large one is left out when the override fails. The
        // error names the override alone, since the shipped font loads.
        ASSERT_EQ(atlas.Fonts.Size, 1) << path;
        EXPECT_TRUE(IsMonospaced(0) && Has(0, Kanji)) << path;
        EXPECT_THAT(failures.Errors(), ElementsAre(Failure(path)));
    }
}

TEST_F(FontSetTest, FallsBackToTheLibrarysOwnFont)
{
    fs::remove(folder / MainFont);
    fonts.SetOverride(folder / "missing.ttf");
    Build();

    ASSERT_EQ(atlas.Fonts.Size, 1);
    EXPECT_TRUE(Has(0, 'A'));
    // The errors show the order of attempts: override, then shipped main font, then the font built
    // into ImGui.
    EXPECT_THAT(log.Errors(), ElementsAre(Failure(folder / "missing.ttf"), Failure(folder / MainFont)));
}

TEST_F(FontSetTest, ReadsAFileOnceButRetriesOneThatFailed)
{
    fs::rename(folder / IconFont, folder / "away");
    Build();
    EXPECT_TRUE(Has(0, Kanji));
    EXPECT_FALSE(Has(0, PlayIcon));

    fs::rename(folder / "away", folder / IconFont);
    // The CJK font was read by the first build, so its glyphs must come from memory now. The icon
    // font failed then and has to be tried again.
    fs::remove(folder / CjkFont);
    Build();
    EXPECT_TRUE(Has(0, Kanji) && Has(0, PlayIcon));
    EXPECT_THAT(log.Errors(), ElementsAre(Failure(folder / IconFont)));
}

} // namespace
