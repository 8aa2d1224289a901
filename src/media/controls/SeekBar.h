#pragma once

#include <optional>

class FunscriptHeatmap;
class SeekPreview;
struct ImRect;

/// The bar that spans the whole media, filled with the heatmap. Positions on it run from 0 to 1.
class SeekBar
{
public:
    SeekBar(FunscriptHeatmap& heatmap, SeekPreview& preview) : heatmap(heatmap), preview(preview) {}

    /// Gives the new position when the user has clicked or dragged.
    std::optional<double> Draw(double position);

private:
    std::optional<double> FollowDrag(const ImRect& frame, double position);

    FunscriptHeatmap& heatmap;
    SeekPreview& preview;
    bool dragging = false;
};
