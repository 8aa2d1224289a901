#include "core/ui/FontFile.h"

// A private instance of the parser that Dear ImGui builds with, so that both judge a file alike.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#define STBTT_assert(condition) ((void)0)
#include <imstb_truetype.h>

namespace {

constexpr size_t CollectionHeaderSize = 16;
constexpr size_t FaceHeaderSize = 12;
constexpr size_t TableCountOffset = 4;
constexpr size_t TableRecordSize = 16;
constexpr size_t TableStartOffset = 8;
constexpr size_t TableLengthOffset = 12;

constexpr int FirstLatinCharacter = 0x20;
constexpr int LastLatinCharacter = 0xFF;

uint64_t ReadBigEndian(std::span<const uint8_t> bytes)
{
    uint64_t value = 0;
    for (const uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

/// The parser is never told the size of the file, so this is the only bounds check.
bool TablesLieInside(std::span<const uint8_t> file, size_t faceStart)
{
    const size_t recordsStart = faceStart + FaceHeaderSize;
    if (recordsStart > file.size()) {
        return false;
    }
    const size_t recordsEnd =
        recordsStart + ReadBigEndian(file.subspan(faceStart + TableCountOffset, 2)) * TableRecordSize;
    if (recordsEnd > file.size()) {
        return false;
    }
    for (size_t record = recordsStart; record < recordsEnd; record += TableRecordSize) {
        const uint64_t start = ReadBigEndian(file.subspan(record + TableStartOffset, 4));
        const uint64_t length = ReadBigEndian(file.subspan(record + TableLengthOffset, 4));
        if (start + length > file.size()) {
            return false;
        }
    }
    return true;
}

/// Dear ImGui can't build a font that has none of the requested glyphs, and the Latin ones are always requested.
bool HasLatinGlyph(const stbtt_fontinfo& face)
{
    for (int character = FirstLatinCharacter; character <= LastLatinCharacter; ++character) {
        if (stbtt_FindGlyphIndex(&face, character) != 0) {
            return true;
        }
    }
    return false;
}

bool IsUsableFont(std::span<const uint8_t> file)
{
    if (file.size() < CollectionHeaderSize) {
        return false;
    }
    const int faceStart = stbtt_GetFontOffsetForIndex(file.data(), 0);
    stbtt_fontinfo face{};
    return faceStart >= 0 && TablesLieInside(file, static_cast<size_t>(faceStart)) &&
           stbtt_InitFont(&face, file.data(), faceStart) != 0 && HasLatinGlyph(face);
}

} // namespace

std::optional<FontFile> FontFile::Load(const std::filesystem::path& path)
{
    auto contents = Util::ReadBytes(path);
    if (!contents || !IsUsableFont(*contents)) {
        return std::nullopt;
    }
    return FontFile(std::move(*contents));
}

bool FontFile::HasGlyph(int character) const
{
    stbtt_fontinfo face{};
    stbtt_InitFont(&face, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0));
    return stbtt_FindGlyphIndex(&face, character) != 0;
}
