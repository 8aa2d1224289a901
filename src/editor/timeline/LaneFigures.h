#pragma once

#include "editor/timeline/Lane.h"
#include "editor/timeline/Thinning.h"

#include <cstdint>
#include <memory>

class Funscript;

/// The part of a `Thinning::Figure` that a lane draws: what lies in it, and one item beyond each edge.
struct VisibleFigure
{
    std::span<const Thinning::Corner> corners;
    std::span<const Thinning::Mark> marks;
};

/// The thinned actions and selection of one lane. They are made for a little more than the lane shows and kept, so a
/// frame walks the actions only when the script or the zoom has changed, or the lane has scrolled past that margin.
class LaneFigures
{
public:
    void Update(const std::shared_ptr<Funscript>& script, const Lane& lane);

    /// Both are valid until the next `Update`.
    VisibleFigure Actions(const Lane& lane) const { return VisiblePart(actions, lane); }
    VisibleFigure Selection(const Lane& lane) const { return VisiblePart(selection, lane); }

private:
    struct Source
    {
        uint64_t revision = 0;
        uint64_t selectionRevision = 0;
        double secondsPerPixel = 0.0;

        bool operator==(const Source&) const = default;
    };

    static VisibleFigure VisiblePart(const Thinning::Figure& figure, const Lane& lane);

    std::weak_ptr<Funscript> thinnedScript;
    Source source;
    float coveredFrom = 0.f;
    float coveredTo = 0.f;
    Thinning::Figure actions;
    Thinning::Figure selection;
};
