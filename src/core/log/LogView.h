#pragma once

#include "core/log/LogLines.h"

#include <imgui.h>

#include <string>
#include <string_view>
#include <utility>

/// The newest lines of a growing text, shown in a window that scrolls with it and has a filter. Not thread-safe.
class QVX_LogView
{
public:
    QVX_LogView() = default;
    explicit QVX_LogView(LogLines lines) : lines(std::move(lines)) {}

    void Clear() { lines.Clear(); }
    [[gnu::format(printf, 2, 3)]] void AddLog(const char* format, ...);
    std::string_view Text() const { return lines.Text(); }
    size_t DroppedLines() const { return lines.Dropped(); }

    void Draw(const char* title, bool* open);

private:
    std::string FilteredText() const;

    void DrawToolbar();
    void DrawMemoryUse() const;
    void DrawLines() const;

    LogLines lines;
    ImGuiTextFilter filter;
    bool autoScroll = true;
};
