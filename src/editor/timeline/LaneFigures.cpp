/*
 * Keeps a lane's thinned actions and selection between frames, and cuts from them the part to
 * draw.
 */
#include "editor/timeline/LaneFigures.h"

#include "funscript/script/Funscript.h"

namespace {

/// The share of the visible time that is thinned ahead on either side.
constexpr float Margin = 0.125f;

} // namespace

void LaneFigures::Update(const std::shared_ptr<Funscript>& script, const Lane& lane)
{
    const Source current{script->Revision(), script->SelectionRevision(),
                         static_cast<double>(lane.visibleTime) / lane.canvasSize.x};
    // The script itself is compared as well, since two scripts can have equal revision numbers.
    if (thinnedScript.lock() == script && source == current && coveredFrom <= lane.offsetTime &&
        lane.EndTime() <= coveredTo) {
        return;
    }

    thinnedScript = script;
    source = current;
    // With 8 seconds visible from 100 on, the figures cover 99 to 109, so scrolling by up to a
    // second needs no new thinning.
    coveredFrom = lane.offsetTime - Margin * lane.visibleTime;
    coveredTo = lane.EndTime() + Margin * lane.visibleTime;
    const auto thin = [this](std::span<const FunscriptAction> all) {
        return Thinning::Thin(ItemsAround(all, coveredFrom, coveredTo), source.secondsPerPixel);
    };
    actions = thin(script->Actions());
    selection = thin(script->Selection());
}

VisibleFigure LaneFigures::VisiblePart(const Thinning::Figure& figure, const Lane& lane)
{
    // The spans point into the figure's vectors and copy nothing.
    return {ItemsAround(std::span(figure.corners), lane.offsetTime, lane.EndTime()),
            ItemsAround(std::span(figure.marks), lane.offsetTime, lane.EndTime())};
}
