/*
 * Draws a window with a table of chapters and edits the given state in place. Show opens the
 * window and the table, and DrawRows then draws a row for each chapter, collects what the user did
 * and applies a deletion after the last row. A rename or a deletion queues one ChapterStateChanged
 * event for the whole frame.
 */
#include "media/chapters/ChapterManager.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "funscript/project/ChapterState.h"

#include <imgui.h>

#include <optional>

namespace {

// Has to match the columns set up in DrawHeader and the cells of a row, three from
// DrawChapterCells and one from DrawRows.
constexpr int ColumnCount = 4;
// With a font size of 18 this makes 648 by 288 pixels.
constexpr ImVec2 FirstSizeInFontSizes = {36.f, 16.f};

void DrawHeader()
{
    ImGui::TableSetupColumn(TrText(Tr::CHAPTER));
    ImGui::TableSetupColumn(TrText(Tr::BEGIN));
    ImGui::TableSetupColumn(TrText(Tr::END));
    ImGui::TableSetupColumn("##controls", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableHeadersRow();
}

/// Returns whether the name was edited.
bool DrawChapterCells(Chapter& chapter)
{
    ImGui::TableNextColumn();
    // ImGui writes three floats from here on, so the alpha value behind them stays as it is.
    ImGui::ColorEdit3("##chapterColorPicker", &chapter.color.Value.x, ImGuiColorEditFlags_NoInputs);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool renamed = QVX_Widgets::InputText("##chapterName", chapter.name);

    ImGui::TableNextColumn();
    ImGui::TextUnformatted(chapter.StartTimeToString().c_str());
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(chapter.EndTimeToString().c_str());
    return renamed;
}

void DrawRows(std::vector<Chapter>& chapters)
{
    bool renamed = false;
    std::optional<int> deleted;
    for (int row = 0; Chapter & chapter : chapters) {
        // The widget ids are the same in each row, so the row number has to tell them apart.
        ImGui::PushID(row);
        // With `||` in place of `|=`, the cells after a renamed chapter would not be drawn in that
        // frame.
        renamed |= DrawChapterCells(chapter);
        ImGui::TableNextColumn();
        if (ImGui::Button(TrText(Tr::DELETE))) {
            deleted = row;
        }
        ImGui::PopID();
        ++row;
    }

    // Erasing inside the loop would invalidate its iterators. A click in row 1 of three leaves the
    // old rows 0 and 2.
    if (deleted) {
        chapters.erase(chapters.begin() + *deleted);
    }
    if (renamed || deleted) {
        QVX_EventBus::Enqueue<ChapterStateChanged>();
    }
}

} // namespace

void ChapterManager::Show(ChapterState& state, bool* open)
{
    if (!*open) {
        return;
    }
    // Columns that stretch give a new window nothing to take its width from.
    ImGui::SetNextWindowSize(FirstSizeInFontSizes * ImGui::GetFontSize(), ImGuiCond_FirstUseEver);
    ImGui::Begin(TrLabel(Tr::CHAPTERS, "ChapterManager").c_str(), open);
    if (ImGui::BeginTable("##chapterTable", ColumnCount, ImGuiTableFlags_Resizable)) {
        DrawHeader();
        DrawRows(state.chapters);
        ImGui::EndTable();
    }
    // ImGui needs End whatever Begin returned, whereas EndTable may follow only a BeginTable that
    // returned true.
    ImGui::End();
}
