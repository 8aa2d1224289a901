#pragma once

#include "funscript/script/FunscriptArray.h"
#include "funscript/undo/UndoType.h"

#include <optional>
#include <span>
#include <vector>

/// One state of one script.
struct FunscriptSnapshot
{
    FunscriptArray actions;
    FunscriptArray selection;
    UndoType type;
};

/// A stack of snapshots that holds only the newest one whole. Each older one is kept as the span in which it differs
/// from the next, so a small edit of a long script costs little.
class SnapshotStack
{
public:
    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }
    std::optional<UndoType> NewestType() const;

    void Push(const FunscriptArray& actions, const FunscriptArray& selection, UndoType type);
    /// The stack must not be empty.
    FunscriptSnapshot Pop();
    void Clear() { *this = {}; }

private:
    using Actions = std::vector<FunscriptAction>;

    /// Turns one list into another: keeps both ends of it, and puts `middle` between them.
    struct Delta
    {
        size_t keptFront = 0;
        size_t keptBack = 0;
        Actions middle;

        static Delta Between(std::span<const FunscriptAction> from, std::span<const FunscriptAction> to);
        Actions AppliedTo(std::span<const FunscriptAction> from) const;
    };

    /// A snapshot's type, and the way from its arrays to those of the snapshot below it.
    struct Entry
    {
        Delta olderActions;
        Delta olderSelection;
        UndoType type;
    };

    std::vector<Entry> entries;
    Actions newestActions;
    Actions newestSelection;
};
