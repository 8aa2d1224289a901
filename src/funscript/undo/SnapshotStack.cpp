/*
 * Stores a history of script states as differences. `Push` works out how to get from the new state
 * back to the one before it, then keeps the new one whole. `Pop` hands out the whole state and
 * rebuilds the one below from the difference. The newest lists must therefore always belong to the
 * last entry; under the first entry lie empty lists.
 */
#include "funscript/undo/SnapshotStack.h"

#include <bit>
#include <utility>

namespace {

/// Stricter than identity, since undo must bring back `flags` and `tag` too.
constexpr auto SameBits = [](const FunscriptAction& a, const FunscriptAction& b) {
    // Compiles only while an action is exactly eight bytes that can be copied as plain memory.
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
};

} // namespace

std::optional<UndoType> SnapshotStack::NewestType() const
{
    return Empty() ? std::nullopt : std::optional(entries.back().type);
}

void SnapshotStack::Push(const FunscriptArray& actions, const FunscriptArray& selection, UndoType type)
{
    // The differences lead from new to old, so they must be taken before the newest lists are
    // overwritten.
    entries.push_back({Delta::Between(actions, newestActions), Delta::Between(selection, newestSelection), type});
    newestActions.assign(actions.begin(), actions.end());
    newestSelection.assign(selection.begin(), selection.end());
}

FunscriptSnapshot SnapshotStack::Pop()
{
    const Entry entry = std::move(entries.back());
    entries.pop_back();
    // `AppliedTo` reads the newest list before `std::exchange` replaces it.
    return {
        FunscriptArray(std::exchange(newestActions, entry.olderActions.AppliedTo(newestActions))),
        FunscriptArray(std::exchange(newestSelection, entry.olderSelection.AppliedTo(newestSelection))),
        entry.type,
    };
}

SnapshotStack::Delta SnapshotStack::Delta::Between(std::span<const FunscriptAction> from,
                                                   std::span<const FunscriptAction> to)
{
    const auto front = static_cast<size_t>(std::ranges::mismatch(from, to, SameBits).in1 - from.begin());
    // Cutting off the common front first keeps any action from being counted at both ends. From A
    // B C to A C, one is kept at the front and one at the back, with an empty middle.
    from = from.subspan(front);
    to = to.subspan(front);

    const auto backEnd = std::mismatch(from.rbegin(), from.rend(), to.rbegin(), to.rend(), SameBits).second;
    return {front, static_cast<size_t>(backEnd - to.rbegin()), Actions(to.begin(), backEnd.base())};
}

SnapshotStack::Actions SnapshotStack::Delta::AppliedTo(std::span<const FunscriptAction> from) const
{
    Actions result;
    result.reserve(keptFront + middle.size() + keptBack);
    for (const auto piece : {from.first(keptFront), std::span(middle), from.last(keptBack)}) {
        result.insert(result.end(), piece.begin(), piece.end());
    }
    return result;
}
