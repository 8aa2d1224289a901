#pragma once

#include <imgui.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

/// A growing text, shown in a window that scrolls with it and has a filter. Not thread-safe.
class QVX_LogView
{
public:
    QVX_LogView() = default;
    /// Keeps the newest `maxLines` whole lines and the one being written, and counts the lines it dropped.
    explicit QVX_LogView(size_t maxLines) : maxLines(maxLines) {}

    void Clear();
    [[gnu::format(printf, 2, 3)]] void AddLog(const char* format, ...);
    std::string_view Text() const { return std::string_view(text).substr(lineOffsets[firstLine]); }
    size_t DroppedLines() const { return droppedLines; }

    void Draw(const char* title, bool* open);

private:
    size_t LineCount() const { return lineOffsets.size() - firstLine; }
    /// Without its line feed.
    std::string_view Line(size_t index) const;
    void DropOldLines();
    std::string FilteredText() const;

    void DrawToolbar();
    void DrawMemoryUse() const;
    void DrawLines() const;

    size_t maxLines = std::numeric_limits<size_t>::max();
    std::string text;
    ImGuiTextFilter filter;
    std::vector<uint32_t> lineOffsets = {0};
    /// The lines before it have been dropped, and their text goes once as much has been dropped as is kept.
    size_t firstLine = 0;
    size_t droppedLines = 0;
    bool autoScroll = true;
};
