#pragma once

#include "core/util/Bytes.h"

#include <filesystem>
#include <optional>
#include <span>
#include <utility>

/// The contents of a TrueType or OpenType file, checked to be what Dear ImGui can use.
/// The library itself aborts, or reads past the end, when it is given anything else.
class FontFile
{
public:
    /// Nothing when the file is unreadable, cut short, no font, or without a single Latin character.
    /// Of a collection, the first face counts.
    [[nodiscard]] static std::optional<FontFile> Load(const std::filesystem::path& path);

    std::span<const uint8_t> Contents() const { return bytes; }

    bool HasGlyph(int character) const;

private:
    explicit FontFile(Bytes bytes) : bytes(std::move(bytes)) {}

    Bytes bytes;
};
