/*
 * Keeps actions in a vector whose times are finite and strictly ascending, so that lookups can use
 * binary search and two arrays can be combined in one pass. The constructor establishes this order
 * through `Normalise`, and each change here preserves it, refusing or dropping an action whose
 * time is already taken. The `Crowds` checks are stricter but separate: they tell whether actions
 * would round to the same millisecond, and the caller has to ask before inserting.
 */
#include "funscript/script/FunscriptArray.h"

#include "funscript/format/Milliseconds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>

namespace {

constexpr auto Time = [](const FunscriptAction& action) { return action.at; };

/// The bits of a finite time, arranged so that they order as the times do.
uint32_t SortKey(const FunscriptAction& action)
{
    // Setting the sign bit puts times from zero up above the negative ones, whose bits are
    // inverted because they grow with the magnitude. The times -2, -1 and 1 give 0x3FFFFFFF,
    // 0x407FFFFF and 0xBF800000. Both zeros get the same key.
    constexpr uint32_t SignBit = 0x8000'0000;
    const auto bits = std::bit_cast<uint32_t>(action.at);
    return action.at < 0.f ? ~bits : bits | SignBit;
}

/// A radix sort: comparing would add half as much again to the time that a shuffled file takes to parse.
void StableSortByTime(std::vector<FunscriptAction>& actions)
{
    std::vector<FunscriptAction> sorted(actions.size());
    // Goes from the lowest byte to the highest. Each pass keeps the order of equal digits, so the
    // work of the earlier passes survives and actions with equal times stay in input order.
    for (const int shift : {0, 8, 16, 24}) {
        const auto digit = [shift](const FunscriptAction& action) { return SortKey(action) >> shift & 0xFF; };
        std::array<size_t, 256> places{};
        for (const FunscriptAction& action : actions) {
            ++places[digit(action)];
        }
        // Turns the counts into the first place of each digit: counts of 2, 0 and 3 become 0, 2
        // and 2.
        std::exclusive_scan(places.begin(), places.end(), places.begin(), size_t{0});
        for (const FunscriptAction& action : actions) {
            sorted[places[digit(action)]++] = action;
        }
        actions.swap(sorted);
    }
}

/// Whether a funscript file would give both actions the same "at".
bool ShareAMillisecond(const FunscriptAction& first, const FunscriptAction& second)
{
    // Beyond this a time has no whole number of milliseconds to round to, and only an equal time is the same.
    constexpr double Roundable = 0x1p62;
    const double firstAt = first.at * Milliseconds::PerSecond;
    const double secondAt = second.at * Milliseconds::PerSecond;
    // Two times that round to the same millisecond are less than one apart, so most pairs end here
    // without rounding. Being close is not enough, though: 1000.4 and 1000.6 round to 1000 and
    // 1001.
    if (std::abs(firstAt - secondAt) >= 1.0) {
        return false;
    }
    return first.at == second.at || (std::abs(firstAt) < Roundable && std::abs(secondAt) < Roundable &&
                                     std::llround(firstAt) == std::llround(secondAt));
}

} // namespace

FunscriptArray::FunscriptArray(std::vector<FunscriptAction> unsorted) : actions(std::move(unsorted))
{
    Normalise();
}

FunscriptArray::const_iterator FunscriptArray::LowerBound(float time) const
{
    return std::ranges::lower_bound(actions, time, {}, Time);
}

FunscriptArray::const_iterator FunscriptArray::UpperBound(float time) const
{
    return std::ranges::upper_bound(actions, time, {}, Time);
}

std::span<const FunscriptAction> FunscriptArray::Interval(float from, float to) const
{
    const auto first = LowerBound(from);
    // A reversed interval would put the end before the start, so it yields an empty span instead.
    return {first, from <= to ? UpperBound(to) : first};
}

const FunscriptAction* FunscriptArray::FindAtTime(float time) const
{
    const auto found = LowerBound(time);
    return found != end() && found->at == time ? &*found : nullptr;
}

const FunscriptAction* FunscriptArray::Find(FunscriptAction action) const
{
    const FunscriptAction* found = FindAtTime(action.at);
    // At most one action has a given time, so only its position remains to be compared.
    return found && *found == action ? found : nullptr;
}

const FunscriptAction* FunscriptArray::GetClosestAction(float time, float maxDistance) const
{
    const auto distance = [time](const FunscriptAction& action) { return std::abs(time - action.at); };
    const auto next = LowerBound(time);

    const FunscriptAction* closest = nullptr;
    if (next != begin() && distance(next[-1]) <= maxDistance) {
        closest = &next[-1];
    }

    // The reach ahead is only half of that behind. With a `maxDistance` of 0.04 and a time of 1.0,
    // an action at 0.97 is found but one at 1.03 is not. When both sides are equally near, the one
    // ahead wins.
    const auto windowEnd = UpperBound(time + 0.5f * maxDistance);
    if (next < windowEnd && distance(*next) <= (closest ? distance(*closest) : maxDistance)) {
        // Rounding can make several actions ahead equally near.
        const auto asNear = [&](const FunscriptAction& action) { return distance(action) <= distance(*next); };
        closest = &std::partition_point(next, windowEnd, asNear)[-1];
    }
    return closest;
}

bool FunscriptArray::Crowds(const FunscriptArray& added, const FunscriptArray& removed) const
{
    return CrowdsInPlaceOf(added, removed, {});
}

bool FunscriptArray::CrowdsAnew(const FunscriptArray& from, const FunscriptArray& to) const
{
    // Origins are matched to the new actions by index, so arrays of different sizes cannot be
    // paired and count as crowding.
    return from.size() != to.size() || CrowdsInPlaceOf(to, from, from.actions);
}

bool FunscriptArray::CrowdsInPlaceOf(const FunscriptArray& added, const FunscriptArray& removed,
                                     std::span<const FunscriptAction> origins) const
{
    if (added.empty()) {
        return false;
    }
    // A pair that shared a millisecond before may share it still, though never one time, which no array can hold. An
    // action without an origin shared none.
    const auto crowdsAnew = [](const FunscriptAction& first, const FunscriptAction* firstBefore,
                               const FunscriptAction& second, const FunscriptAction* secondBefore) {
        return ShareAMillisecond(first, second) && (first.at == second.at || !firstBefore || !secondBefore ||
                                                    !ShareAMillisecond(*firstBefore, *secondBefore));
    };
    // Rounding keeps the order, so actions that share a millisecond lie next to each other once both arrays are
    // merged. One walk over the part that `added` spans finds them.
    auto stay = LowerBound(added.front().at);
    // Steps back over the actions that already share the first added one's millisecond, since the
    // lower bound compares exact times.
    while (stay != begin() && ShareAMillisecond(stay[-1], added.front())) {
        --stay;
    }
    auto gone = stay != end() ? removed.LowerBound(stay->at) : removed.end();
    // Skips the actions that are in `removed` and returns the next one without moving past it; the
    // caller advances `stay`. Both cursors only move forward, which keeps the walk linear.
    const auto nextStaying = [&]() -> const FunscriptAction* {
        for (; stay != end(); ++stay) {
            while (gone != removed.end() && gone->at < stay->at) {
                ++gone;
            }
            if (gone == removed.end() || *gone != *stay) {
                return &*stay;
            }
        }
        return nullptr;
    };

    const FunscriptAction* previous = nullptr;
    const FunscriptAction* previousBefore = nullptr;
    bool previousIsAdded = false;
    for (size_t index = 0; index < added.size(); ++index) {
        const FunscriptAction& action = added[index];
        const FunscriptAction* before = origins.empty() ? nullptr : &origins[index];
        for (const FunscriptAction* kept = nextStaying(); kept && kept->at < action.at; ++stay, kept = nextStaying()) {
            // Two neighbours that both stay are not tested, as nothing changes between them. An
            // action that stays is its own origin.
            if (previousIsAdded && crowdsAnew(*previous, previousBefore, *kept, kept)) {
                return true;
            }
            previous = previousBefore = kept;
            previousIsAdded = false;
        }
        if (previous && crowdsAnew(*previous, previousBefore, action, before)) {
            return true;
        }
        previous = &action;
        previousBefore = before;
        previousIsAdded = true;
    }
    // The last added action still has to be compared with the one that follows it. `previous` is
    // set, because `added` is not empty.
    const FunscriptAction* after = nextStaying();
    return after && crowdsAnew(*previous, previousBefore, *after, after);
}

bool FunscriptArray::Insert(FunscriptAction action)
{
    const auto place = LowerBound(action.at);
    if (!std::isfinite(action.at) || (place != end() && place->at == action.at)) {
        return false;
    }
    actions.insert(place, action);
    return true;
}

bool FunscriptArray::Replace(FunscriptAction old, FunscriptAction replacement)
{
    const FunscriptAction* found = Find(old);
    const FunscriptAction* occupant = FindAtTime(replacement.at);
    // The new time may be taken by the replaced action itself, which is how a change of position
    // alone gets through.
    if (!found || (occupant && occupant != found) || !std::isfinite(replacement.at)) {
        return false;
    }
    const auto from = actions.begin() + (found - data());
    // Looked up while the array is still sorted, before the old action is overwritten. Moving 1 to
    // 3.5 in 1, 2, 3, 4 gives 3.5, 2, 3, 4, and the rotation turns that into 2, 3, 3.5, 4.
    const auto to = std::ranges::lower_bound(actions, replacement.at, {}, Time);
    *from = replacement;
    if (from < to) {
        std::rotate(from, from + 1, to);
    } else {
        std::rotate(to, from, from + 1);
    }
    return true;
}

void FunscriptArray::Merge(const FunscriptArray& other)
{
    if (other.empty()) {
        return;
    }
    // A paste fills a gap that was cleared for it, which needs no second array.
    if (Interval(other.front().at, other.back().at).empty()) {
        actions.insert(LowerBound(other.front().at), other.begin(), other.end());
        return;
    }
    std::vector<FunscriptAction> merged;
    merged.reserve(size() + other.size());
    // Where both arrays have an action at the same time, the one already here is kept.
    std::ranges::set_union(actions, other.actions, std::back_inserter(merged), {}, Time, Time);
    actions = std::move(merged);
}

bool FunscriptArray::Erase(FunscriptAction action)
{
    const auto found = LowerBound(action.at);
    if (found == end() || *found != action) {
        return false;
    }
    actions.erase(found);
    return true;
}

void FunscriptArray::EraseInterval(float from, float to)
{
    if (from <= to) {
        actions.erase(LowerBound(from), UpperBound(to));
    }
}

void FunscriptArray::Subtract(const FunscriptArray& other)
{
    KeepByMembership(other, false);
}

void FunscriptArray::Intersect(const FunscriptArray& other)
{
    KeepByMembership(other, true);
}

void FunscriptArray::Normalise()
{
    // Has to come first, because a time that is not a number has no place in any order and would
    // mislead the checks below.
    std::erase_if(actions, [](const FunscriptAction& action) { return !std::isfinite(action.at); });
    // Looks for a neighbour that is not strictly later. Without one the input is already in order
    // and free of duplicates.
    if (std::ranges::adjacent_find(actions, std::greater_equal{}, Time) == actions.end()) {
        return;
    }
    if (!std::ranges::is_sorted(actions, {}, Time)) {
        StableSortByTime(actions);
    }
    // The first action of each time survives, and the sort is stable, so the input order decides:
    // (2, 10), (1, 50), (2, 90) becomes (1, 50), (2, 10).
    actions.erase(std::ranges::unique(actions, {}, Time).begin(), actions.end());
}

void FunscriptArray::KeepByMembership(const FunscriptArray& other, bool keepMembers)
{
    if (empty()) {
        return;
    }
    auto candidate = other.LowerBound(front().at);
    auto kept = actions.begin();
    // Filters in place in one pass over both arrays. `kept` never gets ahead of the action being
    // read, so nothing is overwritten before it is read. Membership takes the same time and
    // position.
    for (const FunscriptAction action : actions) {
        while (candidate != other.end() && candidate->at < action.at) {
            ++candidate;
        }
        const bool isMember = candidate != other.end() && *candidate == action;
        if (isMember == keepMembers) {
            *kept++ = action;
        }
    }
    actions.erase(kept, actions.end());
}
