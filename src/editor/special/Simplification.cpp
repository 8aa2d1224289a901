#include "editor/special/Simplification.h"

#include <array>
#include <cmath>
#include <vector>

namespace Simplification {
namespace {

/// The indices of two kept actions.
struct Segment
{
    size_t first;
    size_t last;
};

double Distance(FunscriptAction from, FunscriptAction to)
{
    return std::hypot(static_cast<double>(to.at) - from.at, to.pos - from.pos);
}

/// The distance of `point` from the line through `from` and `to`, times the distance between those two. Without the
/// division nothing is rounded, so equally far points compare equal and a point on the line gives 0.
double ScaledDeviation(FunscriptAction from, FunscriptAction to, FunscriptAction point)
{
    const double start = from.at;
    return std::abs((point.at - start) * (to.pos - from.pos) - (to.at - start) * (point.pos - from.pos));
}

/// Finds the action that deviates most from a segment, without visiting all of a long one.
///
/// Regular strokes split a segment right beside its end every time, which makes a plain scan quadratic. But there are
/// only 101 positions, and of the actions that share one, only the first or the last can be the farthest from a line.
class FarthestSearch
{
public:
    struct Result
    {
        size_t index = 0;
        double scaledDeviation = 0.0;
    };

    explicit FarthestSearch(const FunscriptArray& actions) : actions(actions)
    {
        for (size_t index = 0; index < actions.size(); ++index) {
            indicesByPosition[static_cast<size_t>(actions[index].pos)].push_back(index);
        }
    }

    Result Within(Segment segment) const
    {
        Result farthest;
        ForEachCandidate(segment, [&](size_t index) {
            const double deviation = ScaledDeviation(actions[segment.first], actions[segment.last], actions[index]);
            if (deviation > farthest.scaledDeviation ||
                (deviation == farthest.scaledDeviation && index < farthest.index)) {
                farthest = {index, deviation};
            }
        });
        return farthest;
    }

private:
    /// Up to this length, visiting every action is cheaper than two searches for each position.
    static constexpr size_t LongestScan = 512;

    template <typename Visit>
    void ForEachCandidate(Segment segment, Visit visit) const
    {
        if (segment.last - segment.first <= LongestScan) {
            for (size_t index = segment.first + 1; index < segment.last; ++index) {
                visit(index);
            }
            return;
        }
        for (const std::vector<size_t>& indices : indicesByPosition) {
            const auto begin = std::ranges::upper_bound(indices, segment.first);
            const auto end = std::lower_bound(begin, indices.end(), segment.last);
            if (begin != end) {
                visit(*begin);
                visit(end[-1]);
            }
        }
    }

    const FunscriptArray& actions;
    std::array<std::vector<size_t>, FunscriptAction::MaxPosition + 1> indicesByPosition;
};

} // namespace

float AverageDistance(const FunscriptArray& actions)
{
    if (actions.size() < 2) {
        return 0.f;
    }
    double sum = 0.0;
    for (size_t index = 1; index < actions.size(); ++index) {
        sum += Distance(actions[index - 1], actions[index]);
    }
    return static_cast<float>(sum / static_cast<double>(actions.size() - 1));
}

FunscriptArray Simplify(const FunscriptArray& actions, float tolerance)
{
    if (actions.size() <= 2) {
        return actions;
    }
    const FarthestSearch search(actions);
    std::vector<FunscriptAction> kept{actions.front()};
    // The earliest segment is on top, so the kept actions come out in their order.
    std::vector<Segment> pending{{0, actions.size() - 1}};
    while (!pending.empty()) {
        const Segment segment = pending.back();
        pending.pop_back();
        const auto farthest = search.Within(segment);
        const double length = Distance(actions[segment.first], actions[segment.last]);
        if (farthest.scaledDeviation > std::max(tolerance, 0.f) * length) {
            pending.push_back({farthest.index, segment.last});
            pending.push_back({segment.first, farthest.index});
        } else {
            kept.push_back(actions[segment.last]);
        }
    }
    return FunscriptArray(std::move(kept));
}

} // namespace Simplification
