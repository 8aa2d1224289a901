/*
 * Changes the position of each added action so that strokes alternate. `AddEditAction` asks
 * `Alternation::PositionFor` for the position, stores the action, and then flips the turn unless
 * the script itself decides the side. Undo and redo flip the turn as well. The settings window
 * edits the same `Alternation`, so a change applies to the next action added.
 */
#include "editor/modes/AlternatingMode.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "media/player/VideoPlayer.h"

#include <cmath>

namespace {

/// An action no further than this before a time counts as being at that time.
constexpr float SameTime = 0.001f;

// The exact middle counts as the lower half: 50 is not above 100 / 2.
bool IsInUpperHalf(FunscriptAction action)
{
    return action.pos > FunscriptAction::MaxPosition / 2;
}

/// Whether the field is being edited.
bool InputPosition(const char* label, int& position, float width)
{
    ImGui::SetNextItemWidth(width);
    ImGui::InputInt(label, &position, 1, 100);
    // Clamped in every frame, so a typed value outside the range does not reach the alternation.
    position = FunscriptAction::ClampPosition(position);
    return ImGui::IsItemActive();
}

} // namespace

// Context sensitivity is tested first, then the fixed range, and mirroring by turn is what
// remains.
int Alternation::PositionFor(FunscriptAction action, const Funscript& script) const
{
    const int mirrored = FunscriptAction::MaxPosition - action.pos;
    if (contextSensitive) {
        // Searching from slightly earlier keeps an action already at this time from being taken as
        // its own predecessor.
        const FunscriptAction* previous = script.GetPreviousActionBehind(action.at - SameTime);
        // After an action at 20, a requested 30 lies in the same half and becomes 70, while a
        // requested 80 is kept. With no earlier action, the requested position is kept too.
        return previous && IsInUpperHalf(*previous) == IsInUpperHalf(action) ? mirrored : action.pos;
    }
    if (fixedRange) {
        return nextInverted ? fixedBottom : fixedTop;
    }
    return nextInverted ? mirrored : action.pos;
}

void AlternatingMode::AddEditAction(Funscript& script, FunscriptAction action, float tolerance)
{
    // The position is worked out before the script changes and before the turn flips, since it
    // depends on both.
    script.AddEditAction({action.at, alternation.PositionFor(action, script)}, tolerance);
    // In context-sensitive mode the side comes from the script's previous action, so the turn is
    // left as it was.
    if (!alternation.contextSensitive) {
        Flip();
    }
}

void AlternatingMode::DrawModeSettings()
{
    ImGui::TextDisabled("%s", NextPointText().c_str());
    ImGui::Checkbox(TrLabel(Tr::FIXED_RANGE, "FIXED_RANGE").c_str(), &alternation.fixedRange);
    ImGui::Checkbox(TrLabel(Tr::CONTEXT_SENSITIVE, "CONTEXT_SENSITIVE").c_str(), &alternation.contextSensitive);
    QVX_Widgets::Tooltip(TrText(Tr::CONTEXT_SENSITIVE_TOOLTIP));
    if (alternation.fixedRange) {
        DrawFixedRange();
    }
}

std::string AlternatingMode::NextPointText() const
{
    if (alternation.contextSensitive) {
        const auto script = context.project().ActiveScript();
        const auto time = static_cast<float>(std::round(context.player.CurrentTime()));
        const FunscriptAction* previous = script ? script->GetPreviousActionBehind(time - SameTime) : nullptr;
        const Tr side = !previous || IsInUpperHalf(*previous) ? Tr::BOTTOM : Tr::TOP;
        return Util::Format("%s: %s", TrText(Tr::NEXT_POINT), TrText(side));
    }
    if (alternation.fixedRange) {
        return TrFormat(Tr::NEXT_POINT_AT_FMT,
                        alternation.nextInverted ? alternation.fixedBottom : alternation.fixedTop);
    }
    return TrFormat(Tr::NEXT_POINT_IS_FMT, TrText(alternation.nextInverted ? Tr::INVERTED : Tr::NOT_INVERTED));
}

void AlternatingMode::DrawFixedRange()
{
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    const bool editingBottom = InputPosition("##Fixed bottom", alternation.fixedBottom, width);
    ImGui::SameLine();
    const bool editingTop = InputPosition("##Fixed top", alternation.fixedTop, width);
    // Swapping waits until neither field is active. Otherwise the two values could change places
    // while the user is still typing, for instance after the first digit of a larger bottom value.
    if (alternation.fixedBottom > alternation.fixedTop && !editingBottom && !editingTop) {
        std::swap(alternation.fixedBottom, alternation.fixedTop);
    }
}
