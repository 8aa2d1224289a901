#include "core/util/BinaryReader.h"

size_t BinaryReader::ReadCompactSize()
{
    const size_t first = Read<uint8_t>();
    if ((first & 0x80) == 0) {
        return first;
    }
    const size_t high = (first & 0x3F) << 8 | Read<uint8_t>();
    const size_t size = (first & 0x40) == 0 ? high : high << 16 | Read<uint16_t>();
    return failed ? 0 : size;
}

size_t BinaryReader::ReadCount(size_t elementSize)
{
    const size_t count = ReadCompactSize();
    if (count > rest.size() / elementSize) {
        Fail();
        return 0;
    }
    return count;
}

std::string BinaryReader::ReadText()
{
    const auto text = Take(ReadCompactSize());
    return {text.begin(), text.end()};
}

void BinaryReader::Fail()
{
    failed = true;
    rest = {};
}

std::span<const uint8_t> BinaryReader::Take(size_t count)
{
    if (count > rest.size()) {
        Fail();
        return {};
    }
    const auto taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
}

std::span<const uint8_t> BinaryReader::TakeRecord()
{
    const auto length = Read<uint32_t>();
    if (length < sizeof(length)) {
        Fail();
        return {};
    }
    return Take(length - sizeof(length));
}
