/*
 * Lists the redo and undo steps as bullets, folding neighbouring steps of one kind into a line
 * with a count. RunsOf folds a stack, DrawRuns writes a heading and its list, and
 * ShowUndoHistoryWindow puts the two lists on either side of a separator. The runs are built anew
 * whenever the contents are drawn, so they follow the stacks without being told of changes.
 */
#include "editor/windows/UndoHistoryWindow.h"

#include "core/text/Localization.h"
#include "funscript/undo/UndoSystem.h"

#include <imgui.h>

#include <algorithm>

namespace {

constexpr ImVec2 MinSize(200.f, 100.f);
constexpr ImVec2 MaxSize(200.f, 200.f);

/// Consecutive steps of one kind.
struct Run
{
    UndoType type;
    int length;
};

std::vector<Run> RunsOf(std::span<const UndoContext> steps)
{
    std::vector<Run> runs;
    for (const UndoContext& step : steps) {
        if (runs.empty() || runs.back().type != step.type) {
            runs.push_back({step.type, 0});
        }
        // A new run starts at 0 and is counted here like a continued one: steps of kinds A, A, B,
        // A give runs of 2, 1 and 1.
        ++runs.back().length;
    }
    return runs;
}

void DrawRuns(Tr heading, const std::vector<Run>& runs)
{
    ImGui::TextDisabled("%s", TrText(heading));
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(runs.size()));
    // The clipper hands out only the rows in view, so a long history doesn't format all its lines
    // in each frame.
    while (clipper.Step()) {
        for (const Run& run : std::span(runs.begin() + clipper.DisplayStart, runs.begin() + clipper.DisplayEnd)) {
            ImGui::BulletText("%s (%d)", UndoTypeText(run.type), run.length);
        }
    }
}

} // namespace

void ShowUndoHistoryWindow(bool* open, const UndoSystem& undoSystem)
{
    constexpr ImGuiWindowFlags Flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_AlwaysVerticalScrollbar |
                                       ImGuiWindowFlags_HorizontalScrollbar;
    if (!*open) {
        return;
    }
    ImGui::SetNextWindowSizeConstraints(MinSize, MaxSize);
    if (ImGui::Begin(TrLabel(Tr::UNDO_REDO_HISTORY, "UNDO_REDO_HISTORY").c_str(), open, Flags)) {
        DrawRuns(Tr::REDO_STACK, RunsOf(undoSystem.RedoStack()));
        ImGui::Separator();
        std::vector<Run> undoRuns = RunsOf(undoSystem.UndoStack());
        // Brings the last run of the undo stack to the top, right below the separator. The redo
        // runs keep their order, which puts their last one right above it.
        std::ranges::reverse(undoRuns);
        DrawRuns(Tr::UNDO_STACK, undoRuns);
    }
    ImGui::End();
}
