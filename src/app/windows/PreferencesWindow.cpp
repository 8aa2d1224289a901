/*
 * Draws the preferences modal and puts its choices into effect. The widgets write straight into
 * the shared state behind the two handles, and theme, font, language and swap interval are also
 * applied on the spot. `ApplyAppearance` takes the same paths for the stored values, so a start
 * and an edit end in the same look. Text that the window shows from outside the program, such as
 * paths and file names, is handed to the font atlas builder so that its glyphs exist.
 */
#include "app/windows/PreferencesWindow.h"

#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"

#include <SDL_video.h>

#include <algorithm>

namespace {

constexpr ImVec2 ContentSize = {600.f, 360.f};
constexpr float FieldWidthInFontSizes = 12.f;
constexpr float WindowRounding = 6.f;

// One number field with its inclusive range. A click on its buttons moves the value by 1, a click
// with Ctrl held by `fastStep`.
struct IntField
{
    Tr label;
    int lowest;
    int highest;
    int fastStep;
};

constexpr IntField FrameLimit = {Tr::FRAME_LIMIT, 60, 300, 10};
constexpr IntField FontSize = {Tr::FONT_SIZE, 8, 64, 1};
constexpr IntField FastStep = {Tr::FAST_FRAME_STEP, 2, 30, 1};

/// Only an edit brings the value into the field's range.
bool Edit(const IntField& field, int& value)
{
    // A stored frame limit of 1000 passes `Sanitize` and is shown as it is; one click on plus
    // makes it 1001, which is then clamped to 300.
    const bool changed = ImGui::InputInt(TrText(field.label), &value, 1, field.fastStep);
    if (changed) {
        value = std::clamp(value, field.lowest, field.highest);
    }
    return changed;
}

// The path itself is shown in the font field, so its characters need glyphs too.
void ApplyFont(const std::string& path)
{
    QVX_FontAtlasBuilder::SetFontOverride(path);
    QVX_FontAtlasBuilder::AddText(path);
}

void SetFont(PreferenceState& preferences, const std::string& path)
{
    preferences.fontOverride = path;
    ApplyFont(path);
}

// Runs `content` at once, and only for the tab that is selected. ImGui wants `EndTabItem` only
// after a `BeginTabItem` that returned true.
template <typename Content>
void Tab(Tr title, const char* id, Content content)
{
    if (ImGui::BeginTabItem(TrLabel(title, id).c_str())) {
        content();
        ImGui::EndTabItem();
    }
}

} // namespace

void QVX_PreferencesWindow::ApplyAppearance() const
{
    const PreferenceState& preferences = stateHandle.Get();
    ApplyFont(preferences.fontOverride);
    QVX_Localization::EnsureFolder();
    // The result can be ignored: with no file name, or one that fails to load, the texts stay as
    // they are.
    ApplyLanguage(preferences.languageCsv);
    ApplyTheme(preferences.currentTheme);
}

void QVX_PreferencesWindow::ApplyTheme(Theme theme)
{
    // `StyleColorsDark` and `StyleColorsLight` rewrite the whole colour table, so the adjustments
    // to single colours have to follow them.
    if (theme == Theme::Dark) {
        ImGui::StyleColorsDark();
    } else if (theme == Theme::Light) {
        ImGui::StyleColorsLight();
        // Its popups are as white as the text fields in them.
        ImGui::GetStyle().Colors[ImGuiCol_PopupBg] = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
    }
    // A window outside the main one can't be see-through, so none is.
    if (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_ViewportsEnable) {
        ImGuiStyle& style = ImGui::GetStyle();
        style.WindowRounding = WindowRounding;
        style.Colors[ImGuiCol_WindowBg].w = 1.f;
        style.Colors[ImGuiCol_PopupBg].w = 1.f;
    }
}

bool QVX_PreferencesWindow::ApplyLanguage(const std::string& fileName)
{
    if (fileName.empty() || !QVX_Localization::LoadCsv(fileName)) {
        return false;
    }
    QVX_FontAtlasBuilder::AddTranslationGlyphs();
    // The language list shows the file name, which may use characters that the translation
    // doesn't.
    QVX_FontAtlasBuilder::AddText(fileName);
    return true;
}

void QVX_PreferencesWindow::Show()
{
    // When the modal isn't showing there is no popup to end, hence the return before `EndPopup`.
    if (!QVX_Widgets::BeginModal(TrLabel(Tr::PREFERENCES, "PREFERENCES"), &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        return;
    }
    // At a large font size the controls outgrow the child, and must stay within reach.
    ImGui::BeginChild("prefTabChild", ContentSize, ImGuiChildFlags_None, ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::PushItemWidth(FieldWidthInFontSizes * ImGui::GetFontSize());
    if (ImGui::BeginTabBar("##PreferenceTabs")) {
        Tab(Tr::APPLICATION, "APPLICATION", [this] { DrawApplicationTab(); });
        Tab(Tr::VIDEOPLAYER, "VIDEOPLAYER", [this] { DrawPlayerTab(); });
        Tab(Tr::SCRIPTING, "SCRIPTING", [this] { DrawScriptingTab(); });
        ImGui::EndTabBar();
    }
    ImGui::PopItemWidth();
    // `EndChild` is due whatever `BeginChild` returned, unlike the tab bar, which is ended only if
    // it began.
    ImGui::EndChild();
    ImGui::EndPopup();
}

void QVX_PreferencesWindow::DrawApplicationTab()
{
    DrawTheme();
    ImGui::Separator();
    DrawFrameRate();
    ImGui::Separator();
    DrawFont();
    DrawLanguage();
}

// Can be const, as the other drawing methods are, because the edits go to the state behind the
// handle and not to this object.
void QVX_PreferencesWindow::DrawTheme() const
{
    const auto choice = [&current = stateHandle.Get().currentTheme](Tr label, Theme theme) {
        if (ImGui::RadioButton(TrText(label), current == theme)) {
            current = theme;
            ApplyTheme(theme);
        }
    };
    choice(Tr::DARK_MODE, Theme::Dark);
    ImGui::SameLine();
    choice(Tr::LIGHT_MODE, Theme::Light);
}

void QVX_PreferencesWindow::DrawFrameRate() const
{
    PreferenceState& preferences = stateHandle.Get();
    ImGui::TextWrapped("%s", TrText(Tr::PREFERENCES_TXT));
    Edit(FrameLimit, preferences.framerateLimit);
    QVX_Widgets::Tooltip(TrText(Tr::FRAME_LIMIT_TOOLTIP));

    ImGui::SameLine();
    // The preference is a swap interval, the checkbox only on or off. A stored -1 shows as ticked
    // and is kept until a click replaces it with 0 or 1.
    bool vsync = preferences.vsync != 0;
    if (ImGui::Checkbox(TrText(Tr::VSYNC), &vsync)) {
        preferences.vsync = vsync ? 1 : 0;
        // SDL applies the interval to the current GL context, so the main window's must be current
        // while the UI is drawn.
        SDL_GL_SetSwapInterval(preferences.vsync);
    }
    QVX_Widgets::Tooltip(TrText(Tr::VSYNC_TOOLTIP));
}

void QVX_PreferencesWindow::DrawFont() const
{
    PreferenceState& preferences = stateHandle.Get();
    // A copy, because the input widget takes a string it could write to; the field is read-only
    // and the copy is dropped.
    std::string shown = preferences.fontOverride.empty() ? TrText(Tr::DEFAULT_FONT) : preferences.fontOverride;
    QVX_Widgets::InputText(TrText(Tr::FONT), shown, ImGuiInputTextFlags_ReadOnly);

    ImGui::SameLine();
    if (ImGui::Button(TrText(Tr::CHANGE))) {
        // Captures the handle by value rather than `this` or `preferences`, so the answer depends
        // on neither. An empty answer keeps the present font.
        const auto onAnswer = [handle = stateHandle](const Util::FileDialogResult& paths) {
            if (!paths.empty()) {
                SetFont(handle.Get(), paths.back().string());
            }
        };
        Util::OpenFileDialog(TrText(Tr::CHOOSE_FONT), {}, onAnswer, false,
                             {"Fonts (*.ttf, *.otf)", {"*.ttf", "*.otf"}});
    }
    ImGui::SameLine();
    if (ImGui::Button(TrText(Tr::CLEAR))) {
        // An empty path stands for the shipped font.
        SetFont(preferences, "");
    }

    if (Edit(FontSize, preferences.defaultFontSize)) {
        QVX_FontAtlasBuilder::ForceRebuild();
    }
}

void QVX_PreferencesWindow::DrawLanguage()
{
    std::string& current = stateHandle.Get().languageCsv;
    if (ImGui::BeginCombo(TrLabel(Tr::LANGUAGE, "LANGUAGE").c_str(), current.empty() ? "English" : current.c_str())) {
        // The folder is read only in the frame in which the list opens, not in each frame while it
        // stays open.
        if (ImGui::IsWindowAppearing()) {
            ScanLanguages();
        }
        for (const std::string& language : languages) {
            // The choice is stored only once the file has loaded, so the stored name keeps
            // matching the texts on screen.
            if (ImGui::Selectable(language.c_str(), language == current) && ApplyLanguage(language)) {
                current = language;
            }
        }
        ImGui::EndCombo();
    }

    ImGui::SameLine();
    if (ImGui::Button(TrText(Tr::RESET))) {
        // An empty name stands for the built-in English, so the next run starts with it as well.
        current.clear();
        QVX_Localization::ResetToDefault();
    }
    ImGui::SameLine();
    // ImGui takes the id from what follows `###` alone, so the icon has no part in it.
    if (ImGui::Button(Util::Format("%s###DIRECTORY_TRANSLATION", Icon::FolderOpen).c_str())) {
        Util::ShowInExplorer(QVX_Localization::EnsureFolder());
    }
}

void QVX_PreferencesWindow::ScanLanguages()
{
    // Comes before the listing, so that the shipped translations are in it.
    QVX_Localization::MoveShippedTranslations();
    languages = QVX_Localization::ListTranslations();
    std::ranges::for_each(languages, QVX_FontAtlasBuilder::AddText);
}

void QVX_PreferencesWindow::DrawPlayerTab() const
{
    ImGui::Checkbox(TrText(Tr::FORCE_HW_DECODING), &stateHandle.Get().forceHwDecoding);
    QVX_Widgets::Tooltip(TrText(Tr::FORCE_HW_DECODING_TOOLTIP));
}

void QVX_PreferencesWindow::DrawScriptingTab() const
{
    DrawSpeedHighlight();
    ImGui::Separator();

    PreferenceState& preferences = stateHandle.Get();
    Edit(FastStep, preferences.fastStepAmount);
    QVX_Widgets::Tooltip(TrText(Tr::FAST_FRAME_STEP_TOOLTIP));
    ImGui::Separator();
    ImGui::Checkbox(TrText(Tr::SHOW_METADATA_DIALOG_ON_NEW_PROJECT), &preferences.showMetaOnNew);
}

void QVX_PreferencesWindow::DrawSpeedHighlight() const
{
    BaseOverlayState& overlay = overlayStateHandle.Get();
    ImGui::Checkbox(TrLabel(Tr::ENABLE_MAX_SPEED_HIGHLIGHT, "HighlightEnable").c_str(), &overlay.ShowMaxSpeedHighlight);
    // With the highlight off, the threshold and colour stay visible and keep their values, but
    // can't be edited.
    ImGui::BeginDisabled(!overlay.ShowMaxSpeedHighlight);
    // Steps of 0 leave out the plus and minus buttons.
    ImGui::InputFloat(TrText(Tr::HIGHLIGHT_TRESHOLD), &overlay.MaxSpeedPerSecond, 0.f, 0.f, "%.3f");
    // Edits the three floats that start at `x`; the alpha after them is left alone.
    ImGui::ColorEdit3(TrLabel(Tr::COLOR, "HighlightColor").c_str(), &overlay.MaxSpeedColor.Value.x);
    ImGui::EndDisabled();
}
