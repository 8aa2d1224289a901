/*
 * Loads the input as a translation and formats some texts with it, then merges it with itself and
 * requires the result to be stable and loadable.
 */
#include "core/text/Localization.h"
#include "core/ui/FontAtlasBuilder.h"
#include "support/Fuzzing.h"

using Fuzzing::Require;

void Fuzz(std::span<const uint8_t> input)
{
    const auto folder = QVX_Localization::EnsureFolder();
    WriteText(folder / "input.csv", Util::AsText(input));

    // Texts loaded for the previous input would otherwise still be in place.
    QVX_Localization::ResetToDefault();
    if (QVX_Localization::LoadCsv("input.csv")) {
        QVX_FontAtlasBuilder::AddTranslationGlyphs();
        TrFormat(Tr::NEXT_POINT_AT_FMT, 50);
        TrFormat(Tr::NEXT_POINT_IS_FMT, "inverted");
        TrFormat(Tr::SHOW_WINDOW, "extension");
    }

    if (!QVX_Localization::MergeCsv(folder / "input.csv", folder / "input.csv", folder / "merged.csv")) {
        return;
    }
    // Read before the second merge, which writes to the same file that it reads.
    const std::string merged = ReadText(folder / "merged.csv");
    Require(QVX_Localization::MergeCsv(folder / "merged.csv", folder / "merged.csv", folder / "merged.csv") &&
                ReadText(folder / "merged.csv") == merged,
            "merging again changes nothing");
    Require(QVX_Localization::LoadCsv("merged.csv"), "a merged file loads");
}
