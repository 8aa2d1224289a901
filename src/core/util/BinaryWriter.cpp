#include "core/util/BinaryWriter.h"

#include <cstring>

void BinaryWriter::WriteCompactSize(size_t size)
{
    if (size < 0x80) {
        Write(static_cast<uint8_t>(size));
    } else if (size < 0x4000) {
        Write(static_cast<uint8_t>(size >> 8 | 0x80));
        Write(static_cast<uint8_t>(size));
    } else {
        Write(static_cast<uint8_t>(size >> 24 | 0xC0));
        Write(static_cast<uint8_t>(size >> 16));
        Write(static_cast<uint16_t>(size));
    }
}

void BinaryWriter::WriteText(std::string_view text)
{
    WriteCompactSize(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void BinaryWriter::FillRecordLength(size_t start)
{
    const auto length = static_cast<uint32_t>(bytes.size() - start);
    std::memcpy(&bytes[start], &length, sizeof(length));
}
