/*
 * Draws the metadata popup and edits the caller's metadata in place. Each frame, the text fields,
 * the licence combo and the two name lists report whether they changed something, and the results
 * are merged into one flag for the caller. Saving the template is separate: it copies the metadata
 * into the application state and leaves that flag alone.
 */
#include "editor/metadata/MetadataEditor.h"

#include "core/text/Localization.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"
#include "core/util/Format.h"

#include <array>
#include <cfloat>

namespace {

// Multiplied by the font size when used, so a 16-pixel font gives 608 by 544 pixels.
constexpr ImVec2 FirstSizeInEms(38.f, 34.f);

struct License
{
    Tr name;
    const char* storedText;
};

// The combo uses the position in this array both as the ImGui ID and as the value of
// `licenseChoice`.
constexpr std::array Licenses{License{Tr::NONE, ""}, License{Tr::FREE, "Free"}, License{Tr::PAID, "Paid"}};

bool DrawTexts(FunscriptMetadata& metadata)
{
    using QVX_Widgets::InputText;
    using QVX_Widgets::InputTextMultiline;
    const ImVec2 threeLines(0.f, 3.f * ImGui::GetFontSize());
    const std::string duration =
        Util::FormatClockTime(static_cast<float>(metadata.duration), Util::ClockPrecision::Seconds);

    // The results are joined with `|=`, which does not short-circuit, so a change in one field
    // does not stop the later ones from being drawn. The duration is shown as plain text and
    // cannot cause a change.
    bool changed = InputText(TrLabel(Tr::TITLE, "TITLE").c_str(), metadata.title);
    ImGui::LabelText(TrText(Tr::DURATION), "%s", duration.c_str());
    changed |= InputText(TrLabel(Tr::CREATOR, "CREATOR").c_str(), metadata.creator);
    changed |= InputText(TrLabel(Tr::URL, "URL").c_str(), metadata.script_url);
    changed |= InputText(TrLabel(Tr::VIDEO_URL, "VIDEO_URL").c_str(), metadata.video_url);
    changed |= InputTextMultiline(TrLabel(Tr::DESCRIPTION, "DESCRIPTION").c_str(), metadata.description, threeLines);
    changed |= InputTextMultiline(TrLabel(Tr::NOTES, "NOTES").c_str(), metadata.notes, threeLines);
    return changed;
}

} // namespace

bool MetadataEditor::ShowMetadataEditor(bool* open, FunscriptMetadata& metadata)
{
    // The size applies only when ImGui has no earlier one for this window, so a size the user has
    // set is kept.
    ImGui::SetNextWindowSize(FirstSizeInEms * ImGui::GetFontSize(), ImGuiCond_FirstUseEver);
    // `EndPopup` may only be called after the popup has begun, hence the early return.
    if (!QVX_Widgets::BeginModal(TrLabel(Tr::METADATA_EDITOR, "METADATA_EDITOR"), open, ImGuiWindowFlags_NoDocking)) {
        return false;
    }
    bool changed = DrawTexts(metadata);
    changed |= DrawLicense(metadata.license);
    changed |= tags.Draw(TrText(Tr::TAGS), metadata.tags);
    changed |= performers.Draw(TrText(Tr::PERFORMERS), metadata.performers);
    ImGui::Separator();
    DrawSaveTemplate(metadata);
    ImGui::EndPopup();
    return changed;
}

bool MetadataEditor::DrawLicense(std::string& license)
{
    bool chosen = false;
    if (ImGui::BeginCombo(TrLabel(Tr::LICENSE, "LICENSE").c_str(), TrText(Licenses[licenseChoice].name))) {
        for (size_t index = 0; index < Licenses.size(); ++index) {
            ImGui::PushID(static_cast<int>(index));
            // Picking the entry that is already selected also counts as a choice, and writes its
            // text over whatever licence the file had.
            if (ImGui::Selectable(TrText(Licenses[index].name), index == licenseChoice)) {
                licenseChoice = index;
                license = Licenses[index].storedText;
                chosen = true;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    if (!license.empty()) {
        ImGui::SameLine();
        // The licence is passed as an argument and not as the format, so a percent sign in it is
        // shown literally.
        ImGui::TextWrapped("-> \"%s\"", license.c_str());
    }
    return chosen;
}

void MetadataEditor::DrawSaveTemplate(const FunscriptMetadata& metadata)
{
    // ImGui takes the ID from the part after `###`, so the button keeps its identity when the
    // translated label changes.
    const std::string label = Util::Format("%s %s###SAVE_TEMPLATE", TrText(Tr::SAVE_TEMPLATE), Icon::Copy);
    if (ImGui::Button(label.c_str(), {-FLT_MIN, 0.f})) {
        // Copies all the fields, title included, and replaces the earlier template without asking.
        stateHandle.Get().defaultMetadata = metadata;
    }
    QVX_Widgets::Tooltip(TrText(Tr::SAVE_TEMPLATE_TOOLTIP));
}
