/*
 * Edits the trigger list while keeping it sorted by chord value and then action, which the binary
 * searches here depend on. An edit finds its trigger by both values, and a change to either sorts
 * the list again. A list filled in some other way has to go through Sanitize first.
 */
#include "core/input/KeybindingState.h"

#include "core/log/Logger.h"
#include "core/text/Localization.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

/// The UI library's alias for "Ctrl or Cmd". Files may hold it, but it is never among the held modifiers.
constexpr Modifiers ShortcutAlias{0x0800};

// Ctrl + S is 0x1000 shifted left by four, with S (564, or 0x234) put in: 0x10234. The view points
// into the trigger, so the pair must not outlive it.
std::pair<int64_t, std::string_view> ChordAndAction(const QVX_KeyTrigger& trigger)
{
    return {trigger.ChordValue(), trigger.MappedActionId};
}

/// Of the triggers that share a chord and an action, which one press would run twice, the first is kept.
void SortAndDropRepeats(std::vector<QVX_KeyTrigger>& triggers)
{
    // Being stable, the sort leaves equal triggers in their old order, so the repeat setting of
    // the earlier one survives.
    std::ranges::stable_sort(triggers, {}, ChordAndAction);
    const auto repeats = std::ranges::unique(triggers, {}, ChordAndAction);
    triggers.erase(repeats.begin(), repeats.end());
}

auto FindChordOfAction(auto& triggers, const QVX_KeyTrigger& trigger)
{
    const auto found = std::ranges::lower_bound(triggers, ChordAndAction(trigger), {}, ChordAndAction);
    // The search stops at the first entry that is not smaller, which may be a different one or the
    // end.
    return found != triggers.end() && ChordAndAction(*found) == ChordAndAction(trigger) ? found : triggers.end();
}

} // namespace

std::string QVX_KeyTrigger::ToString() const
{
    std::string text;
    const auto append = [&text](std::string_view part) { text.append(text.empty() ? "" : "+").append(part); };
    for (const auto& [modifier, name] :
         {std::pair{Ctrl, Tr::KEY_MOD_CTRL}, {Alt, Tr::KEY_MOD_ALT}, {Shift, Tr::KEY_MOD_SHIFT}}) {
        if (Contains(Mod, modifier)) {
            append(TrText(name));
        }
    }
    if (Key != ::Key::None) {
        append(ImGui::GetKeyName(ToImGuiKey(Key)));
    }
    return text;
}

void QVX_KeybindingState::Sanitize()
{
    for (QVX_KeyTrigger& trigger : Triggers) {
        if (trigger.Key == Key::None || IsKnownKey(trigger.Key)) {
            // With this bit left in, the chord value would differ from that of the same chord
            // captured in the window.
            trigger.Mod = trigger.Mod - ShortcutAlias;
        } else {
            QVX_LOG_ERROR("Couldn't find mapping for key. Trigger for \"%s\" has been reset.",
                          trigger.MappedActionId.c_str());
            // The action stays, so its row can still be given a new chord. Several unknown keys of
            // one action become equal here and are merged below.
            trigger.Key = Key::None;
            trigger.Mod = Modifiers::None;
        }
    }
    SortAndDropRepeats(Triggers);
}

QVX_KeybindingState::Iterator QVX_KeybindingState::FindTrigger(const QVX_KeyTrigger& trigger)
{
    const auto sameChord = std::ranges::equal_range(Triggers, trigger.ChordValue(), {}, &QVX_KeyTrigger::ChordValue);
    return sameChord.empty() ? Triggers.end() : sameChord.begin();
}

bool QVX_KeybindingState::HasTrigger(const QVX_KeyTrigger& trigger) const
{
    return FindChordOfAction(Triggers, trigger) != Triggers.end();
}

bool QVX_KeybindingState::AddTrigger(const QVX_KeyTrigger& trigger)
{
    const auto sameChord = std::ranges::equal_range(Triggers, trigger.ChordValue(), {}, &QVX_KeyTrigger::ChordValue);
    if (!sameChord.empty()) {
        return false;
    }
    // The empty range still marks where the chord belongs, so inserting there keeps the order.
    Triggers.insert(sameChord.begin(), trigger);
    return true;
}

void QVX_KeybindingState::RemoveTrigger(const QVX_KeyTrigger& trigger)
{
    if (const auto found = FindChordOfAction(Triggers, trigger); found != Triggers.end()) {
        Triggers.erase(found);
    }
}

void QVX_KeybindingState::ChangeChord(const QVX_KeyTrigger& trigger, const QVX_KeyTrigger& chord)
{
    if (const auto found = FindChordOfAction(Triggers, trigger); found != Triggers.end()) {
        found->Key = chord.Key;
        found->Mod = chord.Mod;
        SortAndDropRepeats(Triggers);
    }
}

void QVX_KeybindingState::ChangeAction(const QVX_KeyTrigger& trigger, const std::string& actionId)
{
    if (const auto found = FindChordOfAction(Triggers, trigger); found != Triggers.end()) {
        found->MappedActionId = actionId;
        SortAndDropRepeats(Triggers);
    }
}
