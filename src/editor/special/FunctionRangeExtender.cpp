/*
 * Supplies FunctionBase with a slider from -50 to 100, where 0 is the reset value and typed
 * numbers are clamped to the same range.
 */
#include "editor/special/FunctionRangeExtender.h"

#include <imgui.h>

FunctionRangeExtender::FunctionRangeExtender(FunctionContext context)
    : FunctionBase(std::move(context), UndoType::RANGE_EXTEND, Tr::RANGE_EXTENDER_TXT)
{}

bool FunctionRangeExtender::DrawAmount()
{
    constexpr int MinAmount = -50;
    constexpr int MaxAmount = 100;
    return ImGui::SliderInt(TrLabel(Tr::RANGE, "RANGE").c_str(), &rangeExtend, MinAmount, MaxAmount, "%d",
                            ImGuiSliderFlags_AlwaysClamp);
}
