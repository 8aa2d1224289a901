#pragma once

#include <filesystem>
#include <string_view>

struct ImFont;

/// Keeps the font atlas down to the characters in use: Latin-1, the icons, the built-in texts and whatever has been
/// requested since. Requests only take note, and need neither a window nor a UI context; the atlas changes in
/// `Rebuild`. Main thread only.
class QVX_FontAtlasBuilder
{
public:
    QVX_FontAtlasBuilder() = delete;

    /// Requests the characters of a UTF-8 text, up to its first zero byte. Call it for every text that doesn't
    /// come from the string table. Characters beyond U+FFFF are shown as U+FFFD.
    static void AddText(std::string_view text);

    /// Requests the characters of the translation that has just been loaded.
    static void AddTranslationGlyphs();

    /// Chooses the main font's file, and forces a rebuild. An empty path means the shipped font.
    static void SetFontOverride(const std::filesystem::path& path);

    /// Makes the next `Rebuild` build although no character is new, as a new font size needs.
    static void ForceRebuild();

    /// Brings the main UI context's atlas and its texture up to date, at no cost when they are.
    /// Call it on every frame, after the back ends' `NewFrame` and before Dear ImGui's.
    static void Rebuild(float fontSize);

    /// Gives the current UI context, a temporary one, the same fonts. The main context's fonts, and the requests
    /// that still wait for it, are left as they are.
    static void BuildForTemporaryContext(float fontSize);

    /// The current UI context's main font at twice the size, without icons and CJK glyphs; valid for this frame.
    /// Null when there is none, which `ImGui::PushFont` takes for the default font.
    static ImFont* LargeFont();
};
