/*
 * Draws the modal key binding window anew each frame and changes the stored trigger list as its
 * controls are used. Show draws the filter, the groups with their actions and triggers, the
 * orphans of the last validation, and the capture popup on top. A row or an add button leaves a
 * request through BeginCapture, which ShowTriggerPopup takes up at the end of the same Show. The
 * captured chord then replaces that of the edited trigger or is added as a new one, with a
 * question if another action holds it.
 */
#include "core/input/KeybindingWindow.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"
#include "core/util/Format.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <utility>

namespace {

constexpr const char* WindowId = "KEYS";
constexpr const char* CapturePopupId = "ADD_EDIT_TRIGGER";

/// In multiples of the font size.
constexpr ImVec2 InitialSize{36.f, 40.f};
constexpr ImVec2 MinimumSize{22.f, 12.f};

constexpr ImVec2 FullWidth{-FLT_MIN, 0.f};

/// Without a modifier these operate the UI, and the popup itself.
constexpr std::array UnbindableChords{Key::MouseLeft, Key::MouseRight, Key::MouseMiddle, Key::Escape};

const char* TextOf(const QVX_DescriptionText& description)
{
    const Tr* key = std::get_if<Tr>(&description);
    return key != nullptr ? TrText(*key) : std::get<std::string>(description).c_str();
}

// Only A to Z are folded, so accented letters must match exactly. An empty filter matches
// everything.
bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
    };
    return part.empty() || !std::ranges::search(text, part, {}, lower, lower).empty();
}

std::string DeleteLabel()
{
    return Util::Format("%s %s", TrText(Tr::DELETE), Icon::Trash);
}

void PlaceWindow()
{
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    const ImVec2 size = InitialSize * ImGui::GetFontSize();
    // At a font size of 16 this asks for 576 by 640, cut to the work area. Later sizes are the
    // user's.
    ImGui::SetNextWindowSize({std::min(size.x, viewport.WorkSize.x), std::min(size.y, viewport.WorkSize.y)},
                             ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints(MinimumSize * ImGui::GetFontSize(), {FLT_MAX, FLT_MAX});
}

bool IsOffered(Key key)
{
    // A controller opens the popup as its button goes down, and that press is not the user's choice.
    if (IsGamepadKey(key)) {
        return ImGui::IsKeyPressed(ToImGuiKey(key), false) && !ImGui::IsWindowAppearing();
    }
    // A modifier alone is not a chord, so holding Ctrl keeps the popup waiting for another key.
    return !IsModifierKey(key) && ImGui::IsKeyDown(ToImGuiKey(key));
}

/// The chord that the user holds in this frame, if it can be bound.
std::optional<QVX_KeyTrigger> CaptureChord()
{
    // Key numbers have no gaps, so counting covers them all. Of several offered keys the lowest
    // number wins.
    for (Key key = FirstKey; key <= LastKey; key = Key{static_cast<int32_t>(key) + 1}) {
        if (!IsOffered(key)) {
            continue;
        }
        const Modifiers held = ModifiersAtPress(key);
        if (held == Modifiers::None && std::ranges::count(UnbindableChords, key) != 0) {
            return std::nullopt;
        }
        // Both directions of a wheel are one key, so the direction goes in as a modifier bit: Ctrl
        // with the wheel up is 0x1001, down 0x1000.
        return QVX_KeyTrigger{.Key = key, .Mod = IsWheelKey(key) && IsWheelTurningUp(key) ? held + WheelUp : held};
    }
    return std::nullopt;
}

} // namespace

// Only stores the reference, as the owner passes itself while it is still being constructed.
KeybindingWindow::KeybindingWindow(const QVX_Keybindings& keybindings,
                                   QVX_AppStateHandle<QVX_KeybindingState> stateHandle)
    : keybindings(keybindings), stateHandle(stateHandle)
{}

void KeybindingWindow::Show()
{
    // ImGui ties a popup to the ID stack where it is opened, so Open only sets a flag and the call
    // is made here, next to BeginPopupModal.
    if (std::exchange(openRequested, false)) {
        ImGui::OpenPopup(TrLabel(Tr::KEYS, WindowId).c_str());
    }
    PlaceWindow();
    bool staysOpen = true;
    if (!ImGui::BeginPopupModal(TrLabel(Tr::KEYS, WindowId).c_str(), &staysOpen)) {
        return;
    }

    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::FILTER));
    QVX_Widgets::InputTextWithHint(TrLabel(Tr::FILTER, "FILTER").c_str(), TrText(Tr::FILTER), filterText);
    ImGui::Spacing();
    for (const QVX_ActionGroup& group : keybindings.Groups()) {
        DrawGroup(group);
    }
    ImGui::Spacing();
    if (ImGui::Button(TrText(Tr::VALIDATE))) {
        CollectOrphans();
        if (orphans.empty()) {
            Util::MessageBoxAlert(TrText(Tr::OK_RESULT), TrText(Tr::OK_RESULT));
        }
    }
    DrawOrphans();
    // Called inside this popup, so that the capture popup stacks on it, and outside the IDs pushed
    // by groups and rows.
    ShowTriggerPopup();
    ImGui::EndPopup();
}

void KeybindingWindow::DrawGroup(const QVX_ActionGroup& group)
{
    ImGui::PushID(group.Name.c_str());
    // While a filter is set, each group is forced open in every frame so that matches are not
    // hidden.
    if (!filterText.empty()) {
        ImGui::SetNextItemOpen(true);
    }
    if (ImGui::CollapsingHeader(TextOf(group.Description))) {
        for (const size_t index : group.ActionIndices) {
            const QVX_ActionDescription& action = keybindings.Descriptions()[index];
            if (ContainsIgnoringCase(TextOf(action.Description), filterText)) {
                DrawAction(action);
            }
        }
    }
    ImGui::PopID();
}

void KeybindingWindow::DrawAction(const QVX_ActionDescription& action)
{
    const float indent = ImGui::GetFontSize();
    ImGui::Indent(indent);
    if (ImGui::TreeNodeEx(action.Id.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth, "%s", TextOf(action.Description))) {
        DrawTriggers(action.Id);
        if (ImGui::Button("Add +", FullWidth)) {
            BeginCapture(action.Id, std::nullopt);
        }
        ImGui::TreePop();
    }
    ImGui::Unindent(indent);
}

void KeybindingWindow::DrawTriggers(const std::string& actionId)
{
    if (!ImGui::BeginTable("TRIGGERS", 3, ImGuiTableFlags_Borders | ImGuiTableFlags_NoSavedSettings)) {
        return;
    }
    ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthStretch, 2.f);
    ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthStretch, 1.f);

    // Rows are drawn from the list itself. Nothing in the loop may add or remove an entry, so a
    // deletion is noted and done after the table.
    std::vector<QVX_KeyTrigger>& triggers = stateHandle.Get().Triggers;
    auto deleted = triggers.end();
    for (auto trigger = triggers.begin(); trigger != triggers.end(); ++trigger) {
        if (trigger->MappedActionId != actionId) {
            continue;
        }
        ImGui::PushID(static_cast<int>(trigger - triggers.begin()));
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::Bullet();
        // Only the part from ### on makes the item's ID, so the chord's text, even an empty one,
        // does not affect it. Without the flag a click would close the popup.
        if (ImGui::Selectable((trigger->ToString() + "###CHORD").c_str(), false,
                              ImGuiSelectableFlags_DontClosePopups)) {
            BeginCapture(actionId, *trigger);
        }
        ImGui::TableNextColumn();
        // The repeat setting is no part of the sort order, so it can be written in place.
        ImGui::Checkbox(TrText(Tr::REPEAT), &trigger->ShouldRepeat);
        ImGui::TableNextColumn();
        if (ImGui::Button(DeleteLabel().c_str(), FullWidth)) {
            deleted = trigger;
        }
        ImGui::PopID();
    }
    ImGui::EndTable();
    if (deleted != triggers.end()) {
        triggers.erase(deleted);
    }
}

void KeybindingWindow::DrawOrphans()
{
    if (orphans.empty()) {
        return;
    }
    ImGui::TextWrapped("%s", TrText(Tr::ORPHAN_TRIGGER_MESSAGE));
    const QVX_KeyTrigger* deleted = nullptr;
    for (const QVX_KeyTrigger& orphan : orphans) {
        ImGui::PushID(static_cast<int>(&orphan - orphans.data()));
        ImGui::AlignTextToFramePadding();
        ImGui::Text("%s [%s]", orphan.MappedActionId.c_str(), orphan.ToString().c_str());
        ImGui::SameLine();
        if (ImGui::Button(DeleteLabel().c_str())) {
            deleted = &orphan;
        }
        ImGui::PopID();
    }
    if (deleted != nullptr) {
        // The pointer leads into orphans, so it is used before the list is rebuilt. The rebuild
        // may bring up a second orphan on the same chord.
        stateHandle.Get().RemoveTrigger(*deleted);
        CollectOrphans();
    }
}

void KeybindingWindow::CollectOrphans()
{
    orphans.clear();
    for (const QVX_KeyTrigger& trigger : stateHandle.Get().Triggers) {
        // Equal chords are neighbours in the sorted list, so comparing with the last orphan is
        // enough. Two unregistered actions on Ctrl + S give one entry.
        const bool chordIsListed = !orphans.empty() && orphans.back().ChordValue() == trigger.ChordValue();
        if (!chordIsListed && !keybindings.HasAction(trigger.MappedActionId)) {
            QVX_FontAtlasBuilder::AddText(trigger.MappedActionId);
            orphans.push_back(trigger);
        }
    }
}

void KeybindingWindow::BeginCapture(const std::string& actionId, std::optional<QVX_KeyTrigger> trigger)
{
    captureRequested = true;
    editedActionId = actionId;
    editedTrigger = std::move(trigger);
}

void KeybindingWindow::ShowTriggerPopup()
{
    const std::string name = TrLabel(Tr::ADD_EDIT_TRIGGER, CapturePopupId);
    if (std::exchange(captureRequested, false)) {
        ImGui::OpenPopup(name.c_str());
    }
    if (!ImGui::BeginPopupModal(name.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        return;
    }
    ImGui::Text("[%s]", editedActionId.c_str());
    ImGui::TextUnformatted(TrText(Tr::CHANGE_KEY_MSG));
    ImGui::TextUnformatted(QVX_KeyTrigger{.Mod = HeldModifiers()}.ToString().c_str());

    if (ImGui::IsKeyDown(ImGuiKey_Escape)) {
        ImGui::CloseCurrentPopup();
    } else if (std::optional<QVX_KeyTrigger> captured = CaptureChord()) {
        captured->MappedActionId = editedActionId;
        if (editedTrigger) {
            // This does not ask, even if another action has the chord; both then keep it.
            stateHandle.Get().ChangeChord(*editedTrigger, *captured);
        } else {
            AddTriggerAsk(*captured);
        }
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void KeybindingWindow::AddTriggerAsk(const QVX_KeyTrigger& trigger)
{
    QVX_KeybindingState& state = stateHandle.Get();
    // The second test covers a chord that this action already has. Past both, the chord belongs to
    // another action, so FindTrigger below can't return the end.
    if (state.AddTrigger(trigger) || state.HasTrigger(trigger)) {
        return;
    }
    // Found again by its action when the answer comes: the list may have changed, and may hold the chord twice.
    const QVX_KeyTrigger owner = *state.FindTrigger(trigger);
    const std::string question =
        Util::Format("[%s]\nIs already in use for {%s}\nDo you want to remove the existing trigger?",
                     trigger.ToString().c_str(), owner.MappedActionId.c_str());
    // Everything is captured by value, since the answer can come after this call has ended. Yes
    // hands the owner's trigger, with its repeat setting, to the new action; other answers change
    // nothing.
    Util::YesNoCancelDialog("Trigger is already in use", question,
                            [handle = stateHandle, owner, actionId = trigger.MappedActionId](Util::YesNoCancel answer) {
                                if (answer == Util::YesNoCancel::Yes) {
                                    handle.Get().ChangeAction(owner, actionId);
                                }
                            });
}
