#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A growing text, shown in a window that scrolls with it and has a filter. Not thread-safe.
class QVX_LogView
{
public:
    void Clear();
    [[gnu::format(printf, 2, 3)]] void AddLog(const char* format, ...);
    std::string_view Text() const { return text; }

    void Draw(const char* title, bool* open);

private:
    /// Without its line feed.
    std::string_view Line(size_t index) const;
    std::string FilteredText() const;

    void DrawToolbar();
    void DrawMemoryUse() const;
    void DrawLines() const;

    std::string text;
    ImGuiTextFilter filter;
    std::vector<uint32_t> lineOffsets = {0};
    bool autoScroll = true;
};
