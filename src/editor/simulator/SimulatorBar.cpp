/*
 * Lays the simulator's bar out on the screen, finds the handle under a point and draws the bar
 * from back to front. The constructor turns the two end points into an axis with a direction and a
 * length, and the drawing methods place things on it by a fraction, which may lie outside 0 to 1.
 * Reading the mouse as a value needs no bar and works on the state's end points alone.
 */
#include "editor/simulator/SimulatorBar.h"

#include "core/ui/FontAtlasBuilder.h"
#include "core/util/Format.h"
#include "funscript/script/Funscript.h"

#include <cmath>

namespace {

constexpr float Top = FunscriptAction::MaxPosition;
constexpr int ScaleSteps = 10;
constexpr float SameFrame = 0.02f;

float Length(ImVec2 vector)
{
    return std::hypot(vector.x, vector.y);
}

/// Zero for a vector without length.
ImVec2 Normalised(ImVec2 vector)
{
    const float length = Length(vector);
    return length > 0.f ? vector / length : ImVec2();
}

} // namespace

SimulatorBar::Neighbours SimulatorBar::NeighboursAt(const Funscript& script, float time)
{
    const FunscriptAction* shown = script.Actions().GetClosestAction(time, SameFrame);
    const FunscriptAction* previous = shown ? shown : script.GetPreviousActionBehind(time);
    const FunscriptAction* next = script.GetNextActionAhead(time);
    // The action on the shown frame may also have been found as the next one. With actions at 1.00
    // and 2.00 and a time of 0.99, the one at 1.00 is the previous, and the search for the next
    // starts again from there.
    return {previous, next && next == previous ? script.GetNextActionAhead(previous->at) : next};
}

float SimulatorBar::ValueAt(const SimulatorState& state, ImVec2 mouse)
{
    const float width = std::abs(state.P1.x - state.P2.x);
    const float height = std::abs(state.P1.y - state.P2.y);
    // Screen y grows downwards, so an upright bar measures from its lower end: with ends at 300
    // and 700, a mouse at 400 gives 0.75, and so a value of 0.5.
    const float fraction = width > height ? (mouse.x - std::min(state.P1.x, state.P2.x)) / width
                                          : (std::max(state.P1.y, state.P2.y) - mouse.y) / height;
    // Ends that coincide make the divisor 0, which gives NaN or an infinity; the clamp takes care
    // of the latter.
    return std::isnan(fraction) ? 0.f : 2.f * std::clamp(fraction, 0.f, 1.f) - 1.f;
}

// Members are initialised in the order of their declaration, and the later ones use the earlier.
// Ends at heights 300 and 700 with a border of 8 give 304, 696 and a length of 392.
SimulatorBar::SimulatorBar(const SimulatorState& state, ImVec2 origin)
    : state(state), origin(origin), direction(Normalised(state.P1 - state.P2)), across(-direction.y, direction.x),
      top(origin + state.P1 - direction * (state.BorderWidth / 2.f)),
      bottom(origin + state.P2 + direction * (state.BorderWidth / 2.f)), length(Length(top - bottom))
{}

SimulatorBar::Handle SimulatorBar::HandleAt(ImVec2 point) const
{
    // On a short bar the circles overlap and the first match wins, so the ends go before the
    // middle.
    const std::pair<ImVec2, Handle> handles[] = {
        {top, Handle::P1}, {bottom, Handle::P2}, {PointAt(0.5f), Handle::Both}};
    for (const auto& [centre, handle] : handles) {
        if (Length(point - centre) <= state.Width / 2.f) {
            return handle;
        }
    }
    return Handle::None;
}

void SimulatorBar::Draw(ImDrawList& drawList, float position, Neighbours neighbours) const
{
    if (!(length > 0.f)) {
        return;
    }
    DrawBody(drawList, position);
    DrawScale(drawList);
    if (state.EnableIndicators) {
        DrawIndicator(drawList, neighbours.previous);
        DrawIndicator(drawList, neighbours.next);
    }
    if (state.EnablePosition) {
        ImGui::PushFont(QVX_FontAtlasBuilder::LargeFont());
        DrawNumber(drawList, PointAt(0.5f), position);
        ImGui::PopFont();
    }
}

ImU32 SimulatorBar::Faded(ImColor color) const
{
    const float alpha = color.Value.w * 255.f * state.GlobalOpacity;
    // Converting a negative float to unsigned is undefined, so such an alpha becomes 0. An alpha
    // of 191 at an opacity of 0.75 becomes 143.
    const ImU32 alphaByte = alpha > 0.f ? static_cast<ImU32>(std::min(alpha, 255.f)) : 0;
    return (static_cast<ImU32>(color) & ~IM_COL32_A_MASK) | alphaByte << IM_COL32_A_SHIFT;
}

void SimulatorBar::DrawBody(ImDrawList& drawList, float position) const
{
    // The extra pixel on every side leaves no seam between the body and the border.
    const float thickness = state.Width - state.BorderWidth + 1.f;
    drawList.AddLine(top + direction, bottom - direction, Faded(state.Back), thickness);
    drawList.AddLine(bottom, PointAt(position / Top), Faded(state.Front), thickness);

    if (state.BorderWidth > 0.f) {
        // The stroke is centred on this outline: with a width of 120 and a border of 8, its inner
        // edge lies 56 from the axis.
        const ImVec2 side = across * (state.Width / 2.f);
        drawList.AddQuad(origin + state.P1 - side, origin + state.P1 + side, origin + state.P2 + side,
                         origin + state.P2 - side, Faded(state.Border), state.BorderWidth);
    }
}

void SimulatorBar::DrawScale(ImDrawList& drawList) const
{
    if (state.EnableHeightLines) {
        for (int step = 1; step < ScaleSteps; ++step) {
            DrawCrossLine(drawList, static_cast<float>(step) / ScaleSteps, state.ExtraLines, state.LineWidth);
        }
    }
    if (state.ExtraLinesCount > 0) {
        // Step 0 marks the ends themselves; a count of 2 adds lines at -0.1, -0.2, 1.1 and 1.2.
        for (int step = 0; step <= state.ExtraLinesCount; ++step) {
            const float beyond = static_cast<float>(step) / ScaleSteps;
            DrawCrossLine(drawList, -beyond, state.ExtraLines, state.ExtraLineWidth);
            DrawCrossLine(drawList, 1.f + beyond, state.ExtraLines, state.ExtraLineWidth);
        }
    }
}

void SimulatorBar::DrawIndicator(ImDrawList& drawList, const FunscriptAction* action) const
{
    if (action && action->pos > FunscriptAction::MinPosition && action->pos < FunscriptAction::MaxPosition) {
        DrawCrossLine(drawList, action->pos / Top, state.Indicator, state.LineWidth);
        DrawNumber(drawList, PointAt(action->pos / Top), action->pos);
    }
}

void SimulatorBar::DrawCrossLine(ImDrawList& drawList, float fraction, ImColor color, float thickness) const
{
    const ImVec2 side = across * ((state.Width - state.BorderWidth) / 2.f);
    drawList.AddLine(PointAt(fraction) - side, PointAt(fraction) + side, Faded(color), thickness);
}

void SimulatorBar::DrawNumber(ImDrawList& drawList, ImVec2 centre, float number) const
{
    const std::string text = Util::Format("%.0f", number);
    drawList.AddText(centre - ImGui::CalcTextSize(text.c_str()) / 2.f, Faded(state.Text), text.c_str());
}
