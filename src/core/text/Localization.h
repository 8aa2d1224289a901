#pragma once

#include "QVX_StringsGenerated.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"

#include <filesystem>
#include <string>
#include <vector>

/// The texts of the user interface: built-in English, replaced key by key by a translation file.
/// The built-in texts need no set-up. Main thread only.
class QVX_Localization
{
public:
    QVX_Localization() = delete;

    /// The current text of `key`. It is valid until the next `LoadCsv` or `ResetToDefault`, so don't keep it.
    static const char* Get(Tr key);

    /// The user's folder of translation files, which is created when it is missing.
    static std::filesystem::path EnsureFolder();

    /// Replaces every text by that of the file `fileName` in the user's folder, or by the built-in one where the
    /// file has none. A failure is logged and changes nothing. After a success the font atlas needs the new glyphs
    /// (`QVX_FontAtlasBuilder::AddTranslationGlyphs`).
    [[nodiscard]] static bool LoadCsv(const std::string& fileName);

    static void ResetToDefault();

    /// Writes to `out`, which may be one of the inputs, a row for every key of this build, with the translation of
    /// `first`, or else of `second`. Writes nothing when an input is unreadable or has a row of under three cells.
    [[nodiscard]] static bool MergeCsv(const std::filesystem::path& first, const std::filesystem::path& second,
                                       const std::filesystem::path& out);

    /// Moves the translations that came with the program into the user's folder. One that is there already is
    /// merged, and the shipped texts win. What fails stays behind for the next call.
    ///
    /// Each version of a shipped file is merged only once, so the user's later edits survive when it can't be
    /// deleted (a read-only installation) or comes back (a rebuild).
    static void MoveShippedTranslations(const std::filesystem::path& shippedFolder = Util::DataPath("lang"));

    /// The names of the translation files in the user's folder, sorted.
    static std::vector<std::string> ListTranslations();
};

/// The current text of `key`. It may hold '%', so it is never itself a format: see `TrFormat`.
inline const char* TrText(Tr key)
{
    return QVX_Localization::Get(key);
}

/// "text###id": a label whose identity, and so its place in the layout, is the same in every language.
inline std::string TrLabel(Tr key, const char* id)
{
    return std::string(TrText(key)) + "###" + id;
}

/// The format text of `key`, filled with `args`. A loaded translation has the conversions of the built-in text, or for
/// the two texts that are given an extension's name, perhaps one "%s" for it.
template <typename... Args>
std::string TrFormat(Tr key, Args... args)
{
    return Util::Format(TrText(key), args...);
}
