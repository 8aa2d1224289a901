/*
 * Evaluates a smooth curve through a script's positions, scaled by the maximum position. `Sample`
 * looks for the segment around the time, first in the caller's cache, then in the segment after
 * it, and last by binary search. `SampleAtIndex` then blends the segment's two ends with one
 * neighbour on either side. The cache is the only state kept between calls.
 */
#include "funscript/script/FunscriptSpline.h"

namespace {

float Level(const FunscriptAction& action)
{
    return static_cast<float>(action.pos) / static_cast<float>(FunscriptAction::MaxPosition);
}

bool SegmentCovers(const FunscriptArray& actions, size_t index, float time)
{
    return index + 1 < actions.size() && actions[index].at <= time && time <= actions[index + 1].at;
}

} // namespace

float FunscriptSpline::Sample(int32_t& cache, const FunscriptArray& actions, float time)
{
    if (actions.size() < 2) {
        return actions.empty() ? 0.f : Level(actions.front());
    }
    // A cache left over from a longer script may point past the last segment.
    if (cache < 0 || cache >= std::ssize(actions) - 1) {
        cache = 0;
    }

    const auto cached = static_cast<size_t>(cache);
    if (SegmentCovers(actions, cached, time)) {
        return SampleAtIndex(actions, cache, time);
    }
    if (SegmentCovers(actions, cached + 1, time)) {
        return SampleAtIndex(actions, ++cache, time);
    }

    const auto next = actions.UpperBound(time);
    if (next == actions.end()) {
        return Level(actions.back());
    }
    if (next == actions.begin()) {
        return Level(actions.front());
    }
    // `next` is the first action after `time`, so the segment starts one before it. The check for
    // `begin()` above keeps this from reaching -1.
    cache = static_cast<int32_t>(next - actions.begin() - 1);
    return SampleAtIndex(actions, cache, time);
}

float FunscriptSpline::SampleAtIndex(const FunscriptArray& actions, int32_t index, float time)
{
    // Clamping repeats the first or last action where a neighbour is missing.
    const auto neighbour = [&](ptrdiff_t offset) {
        return actions.begin()[std::clamp<ptrdiff_t>(index + offset, 0, std::ssize(actions) - 1)];
    };
    const FunscriptAction from = neighbour(0);
    const FunscriptAction to = neighbour(1);
    // Holds level stretches flat, whatever the neighbours. It also catches the last index, where
    // both ends are the same action and the division below would be by zero.
    if (from.pos == to.pos) {
        return Level(from);
    }

    const float u = (time - from.at) / (to.at - from.at);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 only `from` has weight, 0.5 * 2 = 1, and at u = 1 only `to`, so the curve meets
    // every action.
    return 0.5f * (Level(neighbour(-1)) * (2.f * u2 - u3 - u) + Level(from) * (3.f * u3 - 5.f * u2 + 2.f) +
                   Level(to) * (-3.f * u3 + 4.f * u2 + u) + Level(neighbour(2)) * (u3 - u2));
}
