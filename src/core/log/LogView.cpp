#include "core/log/LogView.h"

#include "core/text/Localization.h"
#include "core/util/Format.h"

#include <cstdarg>

namespace {

constexpr float FilterLabelWidth = 100.f;
constexpr ImVec2 FirstWindowSize = {800.f, 400.f};

bool Passes(const ImGuiTextFilter& filter, std::string_view line)
{
    return filter.PassFilter(line.data(), line.data() + line.size());
}

void DrawLine(std::string_view line)
{
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
}

} // namespace

void QVX_LogView::Clear()
{
    text.clear();
    lineOffsets = {0};
    firstLine = 0;
    droppedLines = 0;
}

void QVX_LogView::AddLog(const char* format, ...)
{
    const size_t start = text.size();
    va_list arguments;
    va_start(arguments, format);
    text += Util::FormatList(format, arguments);
    va_end(arguments);

    for (size_t end = text.find('\n', start); end != std::string::npos; end = text.find('\n', end + 1)) {
        lineOffsets.push_back(static_cast<uint32_t>(end + 1));
    }
    DropOldLines();
}

void QVX_LogView::DropOldLines()
{
    const size_t wholeLines = LineCount() - 1;
    if (wholeLines <= maxLines) {
        return;
    }
    droppedLines += wholeLines - maxLines;
    firstLine += wholeLines - maxLines;
    // Erasing at every line would move the whole text each time.
    if (firstLine < maxLines) {
        return;
    }
    const uint32_t start = lineOffsets[firstLine];
    text.erase(0, start);
    lineOffsets.erase(lineOffsets.begin(), lineOffsets.begin() + static_cast<ptrdiff_t>(firstLine));
    for (uint32_t& offset : lineOffsets) {
        offset -= start;
    }
    firstLine = 0;
}

std::string_view QVX_LogView::Line(size_t index) const
{
    index += firstLine;
    const size_t end = index + 1 < lineOffsets.size() ? lineOffsets[index + 1] - 1 : text.size();
    return std::string_view(text).substr(lineOffsets[index], end - lineOffsets[index]);
}

std::string QVX_LogView::FilteredText() const
{
    if (!filter.IsActive()) {
        return std::string(Text());
    }
    std::string result;
    for (size_t index = 0; index < LineCount(); ++index) {
        if (Passes(filter, Line(index))) {
            result.append(Line(index)) += '\n';
        }
    }
    return result;
}

void QVX_LogView::Draw(const char* title, bool* open)
{
    ImGui::SetNextWindowSize(FirstWindowSize, ImGuiCond_FirstUseEver);
    if (ImGui::Begin(title, open)) {
        DrawToolbar();
        DrawMemoryUse();
        ImGui::Separator();
        ImGui::BeginChild("scrolling", {}, ImGuiChildFlags_None, ImGuiWindowFlags_HorizontalScrollbar);
        DrawLines();
        if (autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
            ImGui::SetScrollHereY(1.f);
        }
        ImGui::EndChild();
    }
    ImGui::End();
}

void QVX_LogView::DrawToolbar()
{
    const std::string optionsPopup = TrLabel(Tr::OPTIONS, "OPTIONS");
    if (ImGui::BeginPopup(optionsPopup.c_str())) {
        ImGui::Checkbox(TrText(Tr::AUTO_SCROLL), &autoScroll);
        ImGui::EndPopup();
    }
    if (ImGui::Button(TrText(Tr::OPTIONS))) {
        ImGui::OpenPopup(optionsPopup.c_str());
    }
    ImGui::SameLine();
    if (ImGui::Button(TrText(Tr::CLEAR))) {
        Clear();
    }
    ImGui::SameLine();
    if (ImGui::Button(TrText(Tr::COPY))) {
        ImGui::SetClipboardText(FilteredText().c_str());
    }
    ImGui::SameLine();
    filter.Draw(TrText(Tr::FILTER), -FilterLabelWidth);
}

void QVX_LogView::DrawMemoryUse() const
{
    const size_t used = Text().size() + LineCount() * sizeof(lineOffsets[0]);
    const size_t allocated = text.capacity() + lineOffsets.capacity() * sizeof(lineOffsets[0]);
    ImGui::Text("%s: %s", TrText(Tr::USED), Util::FormatBytes(used).c_str());
    ImGui::SameLine();
    ImGui::Text("%s: %s", TrText(Tr::ALLOCATED), Util::FormatBytes(allocated).c_str());
    if (droppedLines > 0) {
        ImGui::SameLine();
        ImGui::Text("%s: %zu", TrText(Tr::DROPPED_LINES), droppedLines);
    }
}

void QVX_LogView::DrawLines() const
{
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.f, 0.f));
    if (filter.IsActive()) {
        for (size_t index = 0; index < LineCount(); ++index) {
            if (Passes(filter, Line(index))) {
                DrawLine(Line(index));
            }
        }
    } else {
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(LineCount()));
        while (clipper.Step()) {
            for (int index = clipper.DisplayStart; index < clipper.DisplayEnd; ++index) {
                DrawLine(Line(static_cast<size_t>(index)));
            }
        }
    }
    ImGui::PopStyleVar();
}
