/*
 * Draws a log window over the lines that AddLog collects, with a toolbar, a row on memory use and
 * a scrolling list. The toolbar comes first in each frame, so Clear and a change of filter already
 * apply to the list below it. The filter decides both what the list shows and what Copy takes.
 */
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

void QVX_LogView::AddLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Added as it is: the caller ends the line, and one without a line feed is continued by the
    // next call.
    lines.Append(Util::FormatList(format, arguments));
    va_end(arguments);
}

std::string QVX_LogView::FilteredText() const
{
    if (!filter.IsActive()) {
        return std::string(Text());
    }
    std::string result;
    for (size_t index = 0; index < lines.Count(); ++index) {
        if (Passes(filter, lines.Line(index))) {
            result.append(lines.Line(index)) += '\n';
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
        // Follows new lines only while the view is at the bottom, so scrolling up holds it in
        // place.
        if (autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
            ImGui::SetScrollHereY(1.f);
        }
        ImGui::EndChild();
    }
    // ImGui needs End even when Begin returned false, as for a collapsed window.
    ImGui::End();
}

void QVX_LogView::DrawToolbar()
{
    // BeginPopup and OpenPopup must get the same label, as ImGui finds the popup by it.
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
    ImGui::Text("%s: %s", TrText(Tr::USED), Util::FormatBytes(lines.UsedBytes()).c_str());
    ImGui::SameLine();
    ImGui::Text("%s: %s", TrText(Tr::ALLOCATED), Util::FormatBytes(lines.AllocatedBytes()).c_str());
    if (lines.Dropped() > 0) {
        ImGui::SameLine();
        ImGui::Text("%s: %zu", TrText(Tr::DROPPED_LINES), lines.Dropped());
    }
}

void QVX_LogView::DrawLines() const
{
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.f, 0.f));
    // The clipper needs the number of rows up front, which a filter doesn't give, so each line is
    // tested in each frame.
    if (filter.IsActive()) {
        for (size_t index = 0; index < lines.Count(); ++index) {
            if (Passes(filter, lines.Line(index))) {
                DrawLine(lines.Line(index));
            }
        }
    } else {
        // Submits only the visible lines. The clipper takes all rows to be equally high, which
        // holds because Line leaves out the line feed.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(lines.Count()));
        while (clipper.Step()) {
            for (int index = clipper.DisplayStart; index < clipper.DisplayEnd; ++index) {
                DrawLine(lines.Line(static_cast<size_t>(index)));
            }
        }
    }
    ImGui::PopStyleVar();
}
