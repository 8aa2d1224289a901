/*
 * Keeps the text in one string and the start of each line in `lineOffsets`, whose last entry is
 * the line being written. Append records the new line starts and then drops old lines by advancing
 * `firstLine`. The text itself is erased later, in larger pieces, and the offsets are then moved
 * to match.
 */
#include "core/log/LogLines.h"

void LogLines::Append(std::string_view added)
{
    const size_t start = text.size();
    text += added;
    // Adding "a", a line feed and "b" to an empty text makes the offsets {0, 2}.
    for (size_t end = text.find('\n', start); end != std::string::npos; end = text.find('\n', end + 1)) {
        lineOffsets.push_back(static_cast<uint32_t>(end + 1));
    }
    DropOldLines();
}

void LogLines::Clear()
{
    text = {};
    lineOffsets = {0};
    firstLine = 0;
    dropped = 0;
}

std::string_view LogLines::Line(size_t index) const
{
    index += firstLine;
    const size_t end = index + 1 < lineOffsets.size() ? lineOffsets[index + 1] - 1 : text.size();
    return std::string_view(text).substr(lineOffsets[index], end - lineOffsets[index]);
}

void LogLines::DropOldLines()
{
    const size_t before = firstLine;
    // The line being written isn't counted: with maxLines 3 and a Count() of 6, two lines go.
    const size_t wholeLines = Count() - 1;
    if (wholeLines > maxLines) {
        firstLine += wholeLines - maxLines;
    }
    // The line being written stays, however long it is.
    while (Count() > 1 && text.size() - lineOffsets[firstLine] > maxBytes) {
        ++firstLine;
    }
    dropped += firstLine - before;
    if (firstLine >= maxLines || lineOffsets[firstLine] >= maxBytes) {
        EraseDropped();
    }
}

void LogLines::EraseDropped()
{
    const uint32_t start = lineOffsets[firstLine];
    text.erase(0, start);
    lineOffsets.erase(lineOffsets.begin(), lineOffsets.begin() + static_cast<ptrdiff_t>(firstLine));
    for (uint32_t& offset : lineOffsets) {
        offset -= start;
    }
    firstLine = 0;
    // What one very long line took is not kept once it has gone.
    if (text.capacity() > 4 * maxBytes) {
        text.shrink_to_fit();
    }
}
