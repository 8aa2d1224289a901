/*
 * Lets the user edit a tempo and draws its beats, with measures coloured and numbered. The grid
 * and the steps both take their times from `Beats` and the same project state, so a step lands on
 * a drawn line and an edit shows in the next drawing. The grid goes beneath the script's lines and
 * points.
 */
#include "editor/overlays/TempoOverlay.h"

#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/Widgets.h"
#include "editor/overlays/Beats.h"
#include "media/player/VideoPlayer.h"

#include <bit>
#include <cmath>

namespace {

constexpr ImU32 BeatColor = IM_COL32(255, 255, 255, 153);
constexpr float BeatThickness = 3.f;
constexpr float MeasureThickness = 5.f;

/// A row takes effect as soon as it is hovered, so that the user sees its grid before choosing.
void DrawDivisionCombo(uint32_t& measureIndex)
{
    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::SNAP));
    if (!ImGui::BeginCombo(TrLabel(Tr::SNAP, "SNAP").c_str(), TrText(Beats::Divisions[measureIndex].name),
                           ImGuiComboFlags_PopupAlignLeft | ImGuiComboFlags_HeightLarge)) {
        return;
    }
    for (uint32_t row = 0; row < Beats::Divisions.size(); ++row) {
        ImGui::PushID(static_cast<int>(row));
        // Hovering writes the index just as a click does, so closing the list without a click
        // keeps the row last hovered.
        if (ImGui::Selectable(TrText(Beats::Divisions[row].name), row == measureIndex) || ImGui::IsItemHovered()) {
            measureIndex = row;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

/// Every how many measures there is room for a number of up to `widest`'s digits.
int64_t NumberStride(int64_t widest, float measureWidth, float numberSize)
{
    // The text is measured at the current font size and then scaled to the size at which the
    // numbers are drawn.
    const float digitWidth = ImGui::CalcTextSize("0").x * numberSize / ImGui::GetFontSize();
    const float needed = digitWidth * static_cast<float>(std::to_string(widest).size() + 1);
    // With digits 14 pixels wide, a widest number of 120 needs 4 * 14 = 56 pixels, one digit being
    // spare as a gap. Measures of 20 pixels give ceil(2.8) = 3, raised to 4. Powers of two let the
    // numbers of a wide view stay in place when zooming in, as multiples of 8 are also multiples
    // of 4.
    return static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(std::ceil(needed / measureWidth))));
}

void DrawBeats(const OverlayDrawingCtx& ctx, const TempoOverlayState& tempo, Beats::Range beats)
{
    const Beats::Division& division = Beats::Divisions[tempo.measureIndex];
    for (int64_t beat = beats.first; beat < beats.end; ++beat) {
        // Holds before the offset too, where beats are negative: -8 % 4 is 0 as well.
        const bool startsMeasure = beat % division.beatsPerMeasure == 0;
        ctx.DrawVerticalLine(ctx.XOf(Beats::TimeOf(tempo, beat)), startsMeasure ? division.measureColor : BeatColor,
                             startsMeasure ? MeasureThickness : BeatThickness);
    }
}

void DrawMeasureNumbers(const OverlayDrawingCtx& ctx, const TempoOverlayState& tempo, Beats::Range beats, ImU32 color)
{
    const int beatsPerMeasure = Beats::Divisions[tempo.measureIndex].beatsPerMeasure;
    const float fontSize = ImGui::GetFontSize();
    const float measureTime = Beats::Interval(tempo) * static_cast<float>(beatsPerMeasure);
    // `beats.end` is past the highest beat drawn, so its measure number serves as the estimate of
    // the width needed.
    const int64_t stride =
        NumberStride(beats.end / beatsPerMeasure, measureTime / ctx.visibleTime * ctx.canvasSize.x, 2.f * fontSize);

    for (int64_t beat = beats.first; beat < beats.end; ++beat) {
        // Tested on the beat's own number rather than its place in the range, so the same measures
        // stay numbered while the lane scrolls.
        if (beat % (stride * beatsPerMeasure) == 0) {
            const ImVec2 corner(ctx.XOf(Beats::TimeOf(tempo, beat)) + 0.5f * fontSize, ctx.canvasPos.y);
            ctx.drawList->AddText(QVX_FontAtlasBuilder::LargeFont(), 2.f * fontSize, corner, color,
                                  std::to_string(beat / beatsPerMeasure).c_str());
        }
    }
}

} // namespace

void TempoOverlay::DrawSettings()
{
    constexpr float MaxOffset = TempoOverlayState::MaxOffsetSeconds;
    TempoOverlayState& tempo = Tempo();

    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::BPM));
    if (ImGui::InputFloat(TrLabel(Tr::BPM, "BPM").c_str(), &tempo.bpm, 1.f, 100.f, "%.3f")) {
        tempo.Sanitize();
    }
    QVX_Widgets::LeaveRoomForLabel(TrText(Tr::OFFSET));
    // The clamp flag applies the limits to typed values too, not just to dragging.
    ImGui::DragFloat(TrLabel(Tr::OFFSET, "OFFSET").c_str(), &tempo.beatOffsetSeconds, 0.001f, -MaxOffset, MaxOffset,
                     "%.3f", ImGuiSliderFlags_AlwaysClamp);
    DrawDivisionCombo(tempo.measureIndex);
    ImGui::Text("%s: %.2fms", TrText(Tr::INTERVAL), Beats::Interval(tempo) * 1000.f);
}

void TempoOverlay::DrawScriptPositionContent(const OverlayDrawingCtx& ctx)
{
    DrawHeightLines(ctx);
    DrawAudioWaveform(ctx);
    DrawSecondsLabel(ctx);
    DrawScriptLabel(ctx);
    // An empty range means that the beats are too dense to draw. The script still appears without
    // them.
    if (const Beats::Range beats = Beats::Visible(Tempo(), ctx); beats.first != beats.end) {
        DrawBeats(ctx, Tempo(), beats);
        DrawMeasureNumbers(ctx, Tempo(), beats, TextColor);
    }
    DrawActionLines(ctx);
    DrawActionPoints(ctx);
}

void TempoOverlay::NextFrame()
{
    player.SetPositionExact(Beats::Next(Tempo(), static_cast<float>(player.CurrentTime())));
}

void TempoOverlay::PreviousFrame()
{
    player.SetPositionExact(Beats::Previous(Tempo(), static_cast<float>(player.CurrentTime())));
}

float TempoOverlay::SteppingIntervalForward(float, float fromTime) const
{
    // The result is a distance, not a time: with beats of 0.5 s and no offset, 1.2 gives 1.5 - 1.2
    // = 0.3. The player's frame time plays no part.
    return Beats::Next(Tempo(), fromTime) - fromTime;
}

float TempoOverlay::SteppingIntervalBackward(float, float fromTime) const
{
    return Beats::Previous(Tempo(), fromTime) - fromTime;
}
