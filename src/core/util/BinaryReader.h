#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

/// Reads what `BinaryWriter` writes from bytes that cannot be trusted.
///
/// It never reads past the end. The first read that would fails the reader, and from then on every read gives zeros or
/// nothing, so one look at `Failed` after a run of reads is enough.
class BinaryReader
{
public:
    /// The bytes must outlive the reader.
    explicit BinaryReader(std::span<const uint8_t> bytes) : rest(bytes) {}

    bool Failed() const { return failed; }

    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) T Read()
    {
        T value{};
        if (const auto raw = Take(sizeof(T)); !raw.empty()) {
            std::memcpy(&value, raw.data(), sizeof(T));
        }
        return value;
    }

    size_t ReadCompactSize();
    /// A compact size that counts elements of at least `elementSize` bytes. Fails unless that many can still follow,
    /// which makes it safe to allocate for.
    size_t ReadCount(size_t elementSize);
    std::string ReadText();

    /// Runs `readContent(reader)` confined to the next record, then continues behind it, however much of it was read.
    template <typename ReadContent>
    void ReadRecord(ReadContent&& readContent)
    {
        BinaryReader record(TakeRecord());
        readContent(record);
        if (record.failed) {
            Fail();
        }
    }

    /// For data that can be read but makes no sense.
    void Fail();

private:
    std::span<const uint8_t> Take(size_t count);
    std::span<const uint8_t> TakeRecord();

    std::span<const uint8_t> rest;
    bool failed = false;
};
