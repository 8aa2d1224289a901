/*
 * Judges actions by how positions rise and fall from one to the next. `Tops`, `Bottoms` and `Mids`
 * share a filter that marks the losers of comparisons between neighbours and keeps the actions
 * whose marks fit. `Previous` walks back from the action nearest to a time, while `Stretch` walks
 * forward and rescales each stroke once it has ended. Only `Stretch` writes to the caller's
 * actions.
 */
#include "funscript/script/Strokes.h"

#include <cmath>
#include <functional>

namespace {

// Separate bits, since one action can be ruled out both as a top and as a bottom.
constexpr uint8_t NoTop = 1;
constexpr uint8_t NoBottom = 2;

/// Among every three neighbours, rules out the loser of the first two and the loser of that one and the third.
/// A tie goes against the later action.
template <typename Loses>
void RuleOut(const FunscriptArray& actions, Loses loses, uint8_t mark, std::span<uint8_t> marks)
{
    const auto loser = [&](size_t earlier, size_t later) {
        return loses(actions[earlier].pos, actions[later].pos) ? earlier : later;
    };
    // The loser of the first pair, not its winner, meets the third action. With `std::less`, 0,
    // 100, 50 marks the 0 twice and leaves 50 unmarked. Below three actions nothing is marked, so
    // all count as tops and as bottoms, and none as mids.
    for (size_t i = 1; i + 1 < actions.size(); ++i) {
        const size_t first = loser(i - 1, i);
        marks[first] |= mark;
        marks[loser(first, i + 1)] |= mark;
    }
}

template <typename Accepts>
FunscriptArray FilterByMarks(const FunscriptArray& actions, Accepts accepts)
{
    std::vector<uint8_t> marks(actions.size());
    RuleOut(actions, std::less{}, NoTop, marks);
    RuleOut(actions, std::greater{}, NoBottom, marks);

    std::vector<FunscriptAction> accepted;
    accepted.reserve(static_cast<size_t>(std::ranges::count_if(marks, accepts)));
    for (size_t i = 0; i < actions.size(); ++i) {
        if (accepts(marks[i])) {
            accepted.push_back(actions[i]);
        }
    }
    return FunscriptArray(std::move(accepted));
}

/// Of equally near actions, the earliest. `actions` must not be empty.
size_t NearestIndex(const FunscriptArray& actions, float time)
{
    const auto distance = [time](const FunscriptAction& action) { return std::abs(time - action.at); };
    auto nearest = actions.LowerBound(time);
    // At the end of the array there is no later action to compare, and `nearest[-1]` exists
    // because the array is not empty.
    if (nearest == actions.end() || (nearest != actions.begin() && distance(nearest[-1]) <= distance(*nearest))) {
        const float least = distance(nearest[-1]);
        const auto farther = [&](const FunscriptAction& action) { return distance(action) > least; };
        // Far from the actions, float rounding can make several distances equal: seen from 1e9,
        // actions at 0 and 1 are equally far. Distances never grow towards `nearest`, so a binary
        // search finds the earliest of them.
        nearest = std::partition_point(actions.begin(), nearest, farther);
    }
    return static_cast<size_t>(nearest - actions.begin());
}

/// Maps the positions from `low`..`high` to that range widened by `amount`.
void StretchStroke(std::span<FunscriptAction> stroke, int low, int high, int amount)
{
    // A flat stroke has no range to scale, and would divide by zero below.
    if (low == high) {
        return;
    }
    const double newLow = FunscriptAction::ClampPosition(low - amount);
    const double newHigh = FunscriptAction::ClampPosition(high + amount);
    for (FunscriptAction& action : stroke) {
        // With 20..80 widened by 10 to 10..90, position 30 has a share of 1/6 and lands on 23.33,
        // cut to 23.
        const double share = static_cast<double>(action.pos - low) / (high - low);
        action.pos = FunscriptAction::ClampPosition(static_cast<int>(share * (newHigh - newLow) + newLow));
    }
}

} // namespace

FunscriptArray Strokes::Tops(const FunscriptArray& actions)
{
    return FilterByMarks(actions, [](uint8_t marks) { return (marks & NoTop) == 0; });
}

FunscriptArray Strokes::Bottoms(const FunscriptArray& actions)
{
    return FilterByMarks(actions, [](uint8_t marks) { return (marks & NoBottom) == 0; });
}

FunscriptArray Strokes::Mids(const FunscriptArray& actions)
{
    return FilterByMarks(actions, [](uint8_t marks) { return marks == (NoTop | NoBottom); });
}

std::vector<FunscriptAction> Strokes::Previous(const FunscriptArray& actions, float time)
{
    size_t index = actions.empty() ? 0 : NearestIndex(actions, time);
    // Two strokes need at least three actions.
    if (index < 2) {
        return {};
    }
    const auto fallsTo = [&](size_t i) { return actions[i - 1].pos > actions[i].pos; };
    const auto risesTo = [&](size_t i) { return actions[i - 1].pos < actions[i].pos; };

    const bool currentFalls = fallsTo(index);
    // Walks back to where the current stroke began, which is also where the previous one ended. A
    // level step counts as not falling, so it belongs to a current stroke that rises but ends one
    // that falls.
    while (index > 0 && fallsTo(index) == currentFalls) {
        --index;
    }
    if (index == 0) {
        return {};
    }

    std::vector<FunscriptAction> stroke{actions[index]};
    // With positions 0, 50, 100, 20 and the last one nearest, the walk above stops at 100 and this
    // collects 100, 50, 0. A level step ends the stroke.
    while (index > 0 && (currentFalls ? risesTo(index) : fallsTo(index))) {
        stroke.push_back(actions[--index]);
    }
    return stroke;
}

void Strokes::Stretch(std::span<FunscriptAction> actions, int amount)
{
    if (amount == 0 || actions.empty()) {
        return;
    }
    size_t start = 0;
    int low = actions.front().pos;
    int high = low;
    int direction = 0; // Positive upwards, negative downwards, 0 until the first movement.

    for (size_t i = 1; i < actions.size(); ++i) {
        const int step = actions[i].pos - actions[i - 1].pos;
        if (direction == 0) {
            direction = step;
        } else if (step * direction < 0 || i + 1 == actions.size()) {
            // Leaves out `start`, which is either the first action or was already moved with the
            // stroke before, and stops short of `i`, so the last action stays and the next step
            // still compares unchanged positions.
            StretchStroke(actions.subspan(start + 1, i - start - 1), low, high, amount);
            start = i - 1;
            // Read after the stretch, so the next stroke is measured from the moved turning point:
            // 50, 80, 20, 60 widened by 10 becomes 50, 90, 10, 60.
            low = high = actions[start].pos;
            direction = -direction;
        }
        low = std::min<int>(low, actions[i].pos);
        high = std::max<int>(high, actions[i].pos);
    }
}
