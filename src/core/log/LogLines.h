#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The newest lines of a growing text, as many as a count and a size allow, and the line being written. Counts the
/// lines it dropped. Not thread-safe.
class LogLines
{
public:
    /// What a log window keeps, so that a program that logs without end doesn't grow with it.
    static constexpr size_t MaxLines = 10'000;
    static constexpr size_t MaxBytes = size_t{2} << 20;

    LogLines() = default;
    /// A line longer than `maxBytes` is dropped as soon as it ends.
    LogLines(size_t maxLines, size_t maxBytes) : maxLines(maxLines), maxBytes(maxBytes) {}

    void Append(std::string_view added);
    void Clear();

    std::string_view Text() const { return std::string_view(text).substr(lineOffsets[firstLine]); }
    /// With the line being written, even when it is empty.
    size_t Count() const { return lineOffsets.size() - firstLine; }
    /// Without its line feed.
    std::string_view Line(size_t index) const;
    size_t Dropped() const { return dropped; }

    size_t UsedBytes() const { return Text().size() + Count() * sizeof(lineOffsets[0]); }
    size_t AllocatedBytes() const { return text.capacity() + lineOffsets.capacity() * sizeof(lineOffsets[0]); }

private:
    void DropOldLines();
    void EraseDropped();

    size_t maxLines = MaxLines;
    size_t maxBytes = MaxBytes;
    std::string text;
    std::vector<uint32_t> lineOffsets = {0};
    /// The lines before it have been dropped. Their text goes once as much has been dropped as is kept, so that a new
    /// line doesn't move the whole text each time.
    size_t firstLine = 0;
    size_t dropped = 0;
};
