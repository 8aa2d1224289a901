// The menus "Edit" and "Select".

#include "app/QuorvexApp.h"
#include "app/menu/MainMenu.h"

#include <cmath>

namespace {

// The width follows the font size, so the field keeps its proportions when the font is scaled. The
// buttons step by 1, or by 100 while Ctrl is held.
void SizeField(const char* id, int& pixels)
{
    constexpr float WidthInFontSizes = 6.f;
    constexpr int FastStep = 100;
    ImGui::SetNextItemWidth(WidthInFontSizes * ImGui::GetFontSize());
    ImGui::InputInt(id, &pixels, 1, FastStep);
}

} // namespace

void MainMenu::EditMenu()
{
    Command(Tr::SAVE_FRAME_AS_IMAGE, &QuorvexApp::SaveFrameAsImage);
    FolderItem(Tr::OPEN_SCREENSHOT_DIR, "screenshot");
    ImGui::Separator();
    HeatmapItems();
    ImGui::Separator();
    Command(Tr::UNDO, &QuorvexApp::Undo, !app.undoSystem.UndoStack().empty());
    Command(Tr::REDO, &QuorvexApp::Redo, !app.undoSystem.RedoStack().empty());
    ImGui::Separator();
    Command(Tr::CUT, &QuorvexApp::CutSelection, HasSelection());
    Command(Tr::COPY, &QuorvexApp::CopySelection, HasSelection());
    Command(Tr::PASTE, &QuorvexApp::PasteSelection, !app.clipboard.empty());
}

void MainMenu::HeatmapItems()
{
    // A reference, so the two fields edit the application's own state, and the size is still there
    // the next time the menu opens.
    QuorvexState::HeatmapSettings& settings = app.State().heatmapSettings;
    SizeField("##width", settings.defaultWidth);
    ImGui::SameLine();
    ImGui::TextUnformatted("x");
    ImGui::SameLine();
    SizeField("##height", settings.defaultHeight);

    if (Item(Tr::SAVE_HEATMAP)) {
        app.AskWhereToSaveHeatmap(false);
    }
    if (Item(Tr::SAVE_HEATMAP_WITH_CHAPTERS)) {
        app.AskWhereToSaveHeatmap(true);
    }
}

void MainMenu::SelectMenu()
{
    Command(Tr::SELECT_ALL, &QuorvexApp::SelectAll);
    Command(Tr::DESELECT_ALL, &QuorvexApp::DeselectAll);
    Menu(TrText(Tr::SPECIAL), &MainMenu::SpecialSelectionMenu);
    ImGui::Separator();
    Command(Tr::TOP_POINTS_ONLY, &QuorvexApp::SelectTopPoints, HasSelection());
    Command(Tr::MID_POINTS_ONLY, &QuorvexApp::SelectMiddlePoints, HasSelection());
    Command(Tr::BOTTOM_POINTS_ONLY, &QuorvexApp::SelectBottomPoints, HasSelection());
    ImGui::Separator();
    Command(Tr::EQUALIZE, &QuorvexApp::EqualizeActions);
    Command(Tr::INVERT, &QuorvexApp::InvertActions);
    Command(Tr::ISOLATE, &QuorvexApp::IsolateAction);
}

void MainMenu::SpecialSelectionMenu()
{
    Command(Tr::SELECT_ALL_LEFT, &QuorvexApp::SelectAllLeft);
    Command(Tr::SELECT_ALL_RIGHT, &QuorvexApp::SelectAllRight);
    ImGui::Separator();

    // Both items have to be drawn in each frame, so their results are kept first and tested
    // afterwards.
    const bool start = Item(Tr::SET_SELECTION_START);
    const bool end = Item(Tr::SET_SELECTION_END);
    const auto script = app.ActiveScript();
    // Without an active script a choice is dropped, and an anchor set earlier stays as it was.
    if (!(start || end) || !script) {
        return;
    }
    const auto now = static_cast<float>(app.player.CurrentTime());
    // The first choice sets the anchor; the second uses it up and selects. The second one's label
    // tells which end the current time is: with an anchor at 12, choosing the end at 20.5 selects
    // 12 to 20.5, and choosing the start at 5.2 selects 5.2 to 12.
    if (const std::optional<float> anchor = std::exchange(selectionAnchor, std::nullopt)) {
        script->SelectTime(start ? now : *anchor, start ? *anchor : now);
    } else {
        // Drops the fraction, so 12.9 is kept as 12. The time of the second choice is used
        // unrounded.
        selectionAnchor = std::trunc(now);
    }
}

// False without an active script too, so the commands that depend on it are greyed out in both
// cases.
bool MainMenu::HasSelection() const
{
    const auto script = app.ActiveScript();
    return script && script->HasSelection();
}
