#pragma once

#include "funscript/script/FunscriptAction.h"

#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

/// Actions with finite times, in ascending order, at most one for each time.
///
/// Lookups are O(log n), and operations on two arrays are linear. A pointer, iterator or span into the array is valid
/// until the array next changes.
class FunscriptArray
{
public:
    using value_type = FunscriptAction;
    using const_iterator = std::vector<FunscriptAction>::const_iterator;

    /// A maximum distance that takes in the whole array.
    static constexpr float AnyDistance = std::numeric_limits<float>::max();

    FunscriptArray() = default;
    /// Takes actions in any order, dropping those without a finite time. Of equal times the first wins. Linear.
    explicit FunscriptArray(std::vector<FunscriptAction> unsorted);
    FunscriptArray(std::initializer_list<FunscriptAction> unsorted) : FunscriptArray(std::vector(unsorted)) {}

    const_iterator begin() const { return actions.begin(); }
    const_iterator end() const { return actions.end(); }
    const FunscriptAction* data() const { return actions.data(); }
    size_t size() const { return actions.size(); }
    bool empty() const { return actions.empty(); }
    const FunscriptAction& front() const { return actions.front(); }
    const FunscriptAction& back() const { return actions.back(); }
    const FunscriptAction& operator[](size_t index) const { return actions[index]; }
    bool operator==(const FunscriptArray&) const = default;

    /// The first action at or after `time`.
    const_iterator LowerBound(float time) const;
    /// The first action after `time`.
    const_iterator UpperBound(float time) const;
    /// The actions with `from` <= at <= `to`.
    std::span<const FunscriptAction> Interval(float from, float to) const;
    /// The action at exactly `time`, whatever its position.
    const FunscriptAction* FindAtTime(float time) const;
    /// The action with the same time and position.
    const FunscriptAction* Find(FunscriptAction action) const;
    bool Contains(FunscriptAction action) const { return Find(action) != nullptr; }
    /// The action nearest to `time`, looking back `maxDistance` but ahead only half as far,
    /// so that an edit lands on the frame being shown. Of two equally near, the later.
    const FunscriptAction* GetClosestAction(float time, float maxDistance = AnyDistance) const;
    /// Whether putting `added` in the place of `removed`, actions of this array, would leave two actions in one
    /// millisecond: a funscript file counts in these and keeps only one of the two. Pairs that stay are not looked at.
    bool Crowds(const FunscriptArray& added, const FunscriptArray& removed = {}) const;
    /// Whether moving each action of `from`, actions of this array, to the action of `to` at the same index would put
    /// an action into the millisecond of one with which it did not share one before. So a pair that the array already
    /// holds in one millisecond may move together, or one of them within it. Two actions of `from` that `to` holds as
    /// one crowd each other.
    bool CrowdsAnew(const FunscriptArray& from, const FunscriptArray& to) const;

    /// False, with nothing changed, when the time is taken or not finite.
    bool Insert(FunscriptAction action);
    /// Shifts only the actions between the old time and the new. False, with nothing changed, when the array does not
    /// hold `old`, or the new time is another action's or not finite.
    bool Replace(FunscriptAction old, FunscriptAction replacement);
    /// Inserts every action of `other` whose time is free.
    void Merge(const FunscriptArray& other);
    /// False when the array does not hold the action.
    bool Erase(FunscriptAction action);
    /// Erases the actions with `from` <= at <= `to`.
    void EraseInterval(float from, float to);
    /// Erases the actions that `other` holds too.
    void Subtract(const FunscriptArray& other);
    /// Erases the actions that `other` does not hold.
    void Intersect(const FunscriptArray& other);
    void Clear() { actions.clear(); }

    /// Lets `change` rewrite the actions in place, given as a `std::span<FunscriptAction>`, then restores the order as
    /// the constructor does.
    template <typename Change>
    void Rewrite(Change&& change)
    {
        change(std::span(actions));
        Normalise();
    }

private:
    /// `origins`, where given, holds the action of `removed` that each action of `added` comes from.
    bool CrowdsInPlaceOf(const FunscriptArray& added, const FunscriptArray& removed,
                         std::span<const FunscriptAction> origins) const;
    void Normalise();
    void KeepByMembership(const FunscriptArray& other, bool keepMembers);

    std::vector<FunscriptAction> actions;
};
