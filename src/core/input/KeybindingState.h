#pragma once

#include "core/input/Key.h"
#include "core/state/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

/// Binds a chord, which is a key with its modifiers, to an action.
struct QVX_KeyTrigger
{
    ::Key Key = ::Key::None;
    Modifiers Mod = Modifiers::None;
    /// Fires again, at the UI's repeat rate, while the key is held.
    bool ShouldRepeat = false;
    /// Need not be registered: its extension may be off.
    std::string MappedActionId;

    QVX_REFLECT(Key, Mod, ShouldRepeat, MappedActionId);

    /// Identifies the chord and orders the triggers.
    constexpr int64_t ChordValue() const { return (static_cast<int64_t>(Mod) << 4) | static_cast<int64_t>(Key); }

    /// The chord as the user reads it: "Ctrl+Shift+S". Super and the wheel's direction are not shown.
    std::string ToString() const;
};

/// The user's triggers.
struct QVX_KeybindingState
{
    static constexpr const char* TypeName = "QVX_KeybindingState";
    static constexpr const char* InstanceName = "KeybindingState";

    using Iterator = std::vector<QVX_KeyTrigger>::iterator;

    /// Sorted by chord value, then by action. Only changing a chord, or resetting it, can make two triggers share one,
    /// and no two share both.
    std::vector<QVX_KeyTrigger> Triggers;

    QVX_REFLECT(Triggers);

    /// Takes the chord from every trigger whose key is unknown, with an error in the log, sorts the list and keeps one
    /// of each chord and action.
    void Sanitize();

    /// The first trigger with the chord of `trigger`, or the end of the list.
    [[nodiscard]] Iterator FindTrigger(const QVX_KeyTrigger& trigger);

    /// Whether a trigger with the chord and the action of `trigger` is there.
    [[nodiscard]] bool HasTrigger(const QVX_KeyTrigger& trigger) const;

    /// False, and no change, if its chord is taken.
    bool AddTrigger(const QVX_KeyTrigger& trigger);

    /// Removes the trigger with this chord and this action, if it is there.
    void RemoveTrigger(const QVX_KeyTrigger& trigger);

    /// Gives the trigger with the chord and the action of `trigger`, if it is there, the chord of `chord`. Where the
    /// action has that chord already, one trigger is left.
    void ChangeChord(const QVX_KeyTrigger& trigger, const QVX_KeyTrigger& chord);

    /// Gives the trigger with the chord and the action of `trigger`, if it is there, the action `actionId`. Where that
    /// action has the chord already, one trigger is left.
    void ChangeAction(const QVX_KeyTrigger& trigger, const std::string& actionId);
};
