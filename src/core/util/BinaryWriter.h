#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

/// Builds little-endian binary data, as `BinaryReader` reads it.
class BinaryWriter
{
public:
    template <typename T>
    requires std::is_arithmetic_v<T>
    void Write(T value)
    {
        const auto raw = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
        for (const uint8_t byte : raw) {
            bytes.push_back(byte);
        }
    }

    /// Writes a value below 2^30 in one, two or four bytes.
    void WriteCompactSize(size_t size);
    /// Writes the length as a compact size, then the bytes.
    void WriteText(std::string_view text);

    /// Writes what `writeContent()` writes, behind a 32-bit length that counts its own four bytes too.
    template <typename WriteContent>
    void WriteRecord(WriteContent&& writeContent)
    {
        const size_t start = bytes.size();
        Write<uint32_t>(0);
        writeContent();
        FillRecordLength(start);
    }

    std::vector<uint8_t> Take() && { return std::move(bytes); }

private:
    void FillRecordLength(size_t start);

    std::vector<uint8_t> bytes;
};
