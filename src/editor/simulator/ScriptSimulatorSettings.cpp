/*
 * Draws the simulator's settings, with widgets that write straight into the project's state, so a
 * change already shows in the bar drawn later in the same frame. A second copy of that state, kept
 * for the application, is what loading reads and saving overwrites. Both copy it entire, with the
 * bar's ends and lock as well as its colours and sizes.
 */
#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/ui/Icons.h"
#include "core/ui/Widgets.h"
#include "editor/simulator/ScriptSimulator.h"

namespace {

constexpr float MaxSize = 1000.f;
constexpr float MinExtraLineWidth = 0.5f;

SimulatorState& SavedLook()
{
    return QVX_AppStateHandle<SimulatorDefaultConfigState>::Register().Get().defaultState;
}

bool WideButton(Tr text, const char* id)
{
    return ImGui::Button(TrLabel(text, id).c_str(), {-1.f, 0.f});
}

/// One width for all the fields, which leaves room for the longest of their labels.
float FieldWidth()
{
    float widest = 0.f;
    for (const Tr text : {Tr::WIDTH, Tr::BORDER, Tr::LINE, Tr::OPACITY, Tr::EXTRA_LINES}) {
        widest = std::max(widest, ImGui::CalcTextSize(TrText(text)).x);
    }
    // A negative width is measured from the right edge: a widest label of 80, a digit of 7 and a
    // spacing of 4 end the fields 91 pixels before it. The digit belongs to the label of the
    // second line width.
    return -(widest + ImGui::CalcTextSize("2").x + ImGui::GetStyle().ItemInnerSpacing.x);
}

void DrawColors(SimulatorState& state)
{
    // The pairs hold references, so the editors change the state itself.
    const std::pair<Tr, ImColor&> colors[] = {
        {Tr::TEXT, state.Text}, {Tr::BORDER, state.Border},       {Tr::FRONT, state.Front},
        {Tr::BACK, state.Back}, {Tr::INDICATOR, state.Indicator}, {Tr::LINES, state.ExtraLines},
    };
    for (const auto& [name, color] : colors) {
        // The six editors are given the same label ID, and this one tells them apart.
        ImGui::PushID(static_cast<int>(name));
        QVX_Widgets::LeaveRoomForLabel(TrText(Tr::INDICATOR));
        ImGui::ColorEdit4(TrLabel(name, "COLOR").c_str(), &color.Value.x);
        ImGui::PopID();
    }
}

void DragSize(const std::string& label, float& size, float speed, float smallest)
{
    // The field has no limits of its own, so a typed 1500 is cut to 1000 here.
    if (ImGui::DragFloat(label.c_str(), &size, speed)) {
        size = std::clamp(size, smallest, MaxSize);
    }
}

void DrawSizes(SimulatorState& state)
{
    DragSize(TrLabel(Tr::WIDTH, "WIDTH"), state.Width, 1.f, 0.f);
    DragSize(TrLabel(Tr::BORDER, "BORDER"), state.BorderWidth, 0.5f, 0.f);
    ImGui::DragFloat(TrLabel(Tr::LINE, "LINE").c_str(), &state.LineWidth, 0.5f);
    ImGui::SliderFloat(TrLabel(Tr::OPACITY, "OPACITY").c_str(), &state.GlobalOpacity, 0.f, 1.f, "%.3f",
                       ImGuiSliderFlags_AlwaysClamp);
    DragSize(Util::Format("%s2###LINE2", TrText(Tr::LINE)), state.ExtraLineWidth, 0.5f, MinExtraLineWidth);
}

} // namespace

void ScriptSimulator::DrawSettings()
{
    SimulatorState& state = State();
    const char* icon = state.LockedPosition ? Icon::Link : Icon::Unlink;
    // ImGui takes the ID from what follows ###, so the checkbox stays the same one when its icon
    // changes.
    ImGui::Checkbox(Util::Format("%s %s###LOCK", TrText(Tr::LOCK), icon).c_str(), &state.LockedPosition);

    ImGui::Columns(2, nullptr, false);
    if (WideButton(Tr::CENTER, "CENTER")) {
        CenterSimulator();
    }
    ImGui::NextColumn();
    if (WideButton(Tr::INVERT, "INVERT")) {
        // Position 100 moves to the other end while the bar stays in place.
        std::swap(state.P1, state.P2);
    }
    ImGui::NextColumn();
    if (WideButton(Tr::LOAD_CONFIG, "LOAD_CONFIG")) {
        state = SavedLook();
    }
    ImGui::NextColumn();
    if (WideButton(Tr::SAVE_CONFIG, "SAVE_CONFIG")) {
        AskToSaveConfig();
    }
    ImGui::Columns(1);

    if (ImGui::CollapsingHeader(TrLabel(Tr::CONFIGURATION, "CONFIGURATION").c_str(),
                                ImGuiTreeNodeFlags_SpanAvailWidth)) {
        DrawConfiguration();
    }
}

void ScriptSimulator::DrawConfiguration()
{
    SimulatorState& state = State();
    DrawColors(state);

    ImGui::PushItemWidth(FieldWidth());
    DrawSizes(state);
    ImGui::Checkbox(TrLabel(Tr::INDICATOR, "INDICATORS").c_str(), &state.EnableIndicators);
    ImGui::SameLine();
    ImGui::Checkbox(TrLabel(Tr::LINES, "HEIGHT_LINES").c_str(), &state.EnableHeightLines);
    if (ImGui::InputInt(TrLabel(Tr::EXTRA_LINES, "EXTRA_LINES").c_str(), &state.ExtraLinesCount, 1, 2)) {
        // A typed 25 becomes 10, and a negative count 0.
        state.Sanitize();
    }
    ImGui::PopItemWidth();

    ImGui::Checkbox(TrLabel(Tr::SHOW_POSITION, "SHOW_POSITION").c_str(), &state.EnablePosition);
    ImGui::Checkbox(TrLabel(Tr::VANILLA, "VANILLA").c_str(), &vanilla);
    QVX_Widgets::Tooltip(TrText(Tr::VANILLA_TOOLTIP));
    if (WideButton(Tr::RESET_TO_DEFAULTS, "RESET")) {
        // Puts the bar's ends back as well, but not the plain slider setting, which is no part of
        // the state.
        state = {};
    }
}

void ScriptSimulator::AskToSaveConfig() const
{
    Util::YesNoCancelDialog(TrText(Tr::SAVE_SIMULATOR_CONFIG), TrText(Tr::SAVE_SIMULATOR_CONFIG_MSG),
                            [look = State()](Util::YesNoCancel answer) {
                                if (answer == Util::YesNoCancel::Yes) {
                                    SavedLook() = look;
                                }
                            });
}
