#pragma once

#include "editor/simulator/SimulatorState.h"
#include "funscript/script/FunscriptAction.h"

class Funscript;

/// The bar of a `SimulatorState` as it lies on the screen in one frame.
class SimulatorBar
{
public:
    enum class Handle
    {
        None,
        P1,
        P2,
        Both
    };

    /// The actions on either side of a time. Each may be null.
    struct Neighbours
    {
        const FunscriptAction* previous = nullptr;
        const FunscriptAction* next = nullptr;
    };

    /// An action on the frame being shown counts as the previous one, even if it lies a little ahead.
    static Neighbours NeighboursAt(const Funscript& script, float time);

    /// Where `mouse`, in the coordinates of the end points, lies along the bar: -1 at its lower or left end and 1 at
    /// the other, whichever of them is position 0. A tilted bar counts as upright or as flat.
    static float ValueAt(const SimulatorState& state, ImVec2 mouse);

    /// `origin` is the corner of the main window. `state` must outlive the bar.
    SimulatorBar(const SimulatorState& state, ImVec2 origin);

    /// What a click at `point` would grab.
    Handle HandleAt(ImVec2 point) const;

    /// A bar without length has no direction, and is not drawn.
    void Draw(ImDrawList& drawList, float position, Neighbours neighbours) const;

private:
    /// `fraction` is 0 at the inner end of position 0, and 1 at that of position 100.
    ImVec2 PointAt(float fraction) const { return bottom + direction * (length * fraction); }
    ImU32 Faded(ImColor color) const;

    void DrawBody(ImDrawList& drawList, float position) const;
    void DrawScale(ImDrawList& drawList) const;
    void DrawIndicator(ImDrawList& drawList, const FunscriptAction* action) const;
    void DrawCrossLine(ImDrawList& drawList, float fraction, ImColor color, float thickness) const;
    void DrawNumber(ImDrawList& drawList, ImVec2 centre, float number) const;

    const SimulatorState& state;
    ImVec2 origin;
    ImVec2 direction; ///< From position 0 to position 100.
    ImVec2 across;
    ImVec2 top; ///< The ends inside the border.
    ImVec2 bottom;
    float length;
};
