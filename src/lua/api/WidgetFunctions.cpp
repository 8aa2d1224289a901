/*
 * Draws ImGui widgets on behalf of Lua scripts. Before a function touches ImGui it goes through
 * QVX_ImGuiAPI::ForDrawing, either directly or by opening an ItemScope, which also gives the
 * widget its own id. No value is kept here between frames: a script passes the current value in,
 * gets it back with a flag that tells whether the user changed it, and has to store it itself.
 * Number widgets share EditNumber, and texts are handed to the font atlas builder before they are
 * drawn.
 */
#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/Widgets.h"
#include "lua/api/Binding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Lua::Bound;
using Lua::Integer;

constexpr const char* ComboError = "Something went wrong in qvx.Combo";
constexpr lua_Integer MaxComboItems = 100'000;
/// ImGui turns speed times mouse movement into an integer, which must not overflow.
constexpr double MaxDragSpeed = 1e12;

/// The value, and whether the user has just changed it. Not a tuple, which `sol::c_call` cannot overload on.
template <typename T>
using Edited = std::pair<T, bool>;

/// The id scope of one labelled widget. Labels may be empty or repeated, both of which ImGui asserts against.
class ItemScope
{
public:
    ItemScope(lua_State* lua, const char* label)
    {
        // ForDrawing is evaluated before the push, so if it raises, no id has been pushed yet.
        ImGui::PushID(QVX_ImGuiAPI::ForDrawing(lua).CountUse(label));
        QVX_FontAtlasBuilder::AddText(label);
    }
    // A copy would pop the same id a second time.
    ItemScope(const ItemScope&) = delete;
    ItemScope& operator=(const ItemScope&) = delete;
    ~ItemScope() { ImGui::PopID(); }
};

/// The open list of a combo box. Reading its items can run Lua code, which may raise but must not draw into the list.
class OpenCombo
{
public:
    explicit OpenCombo(lua_State* lua) : widgets(QVX_ImGuiAPI::ForDrawing(lua)) { widgets.AllowDrawing(false); }
    OpenCombo(const OpenCombo&) = delete;
    OpenCombo& operator=(const OpenCombo&) = delete;

    ~OpenCombo()
    {
        // The list is closed while drawing is still barred, and the id of the surrounding
        // ItemScope is popped after that, because the scope was built first.
        ImGui::EndCombo();
        widgets.AllowDrawing(true);
    }

private:
    QVX_ImGuiAPI& widgets;
};

double ValueOf(double number)
{
    return number;
}

lua_Integer ValueOf(Integer integer)
{
    return integer.value;
}

/// `Parameter` is `double` or `Integer`.
template <typename Parameter>
using Value = decltype(ValueOf(Parameter{}));

// ImGui gets the value through a void pointer, so this has to name the same type as
// Value<Parameter>.
template <typename Parameter>
constexpr ImGuiDataType DataType = std::is_same_v<Parameter, double> ? ImGuiDataType_Double : ImGuiDataType_S64;

/// Runs a widget on a number. What the user types is dropped unless it is finite.
template <typename Parameter, typename Widget>
Edited<Value<Parameter>> EditNumber(lua_State* lua, const char* label, Parameter number, Widget widget)
{
    const ItemScope scope(lua, label);
    auto value = ValueOf(number);
    // The widget writes to a copy, so after a typed infinity or NaN the untouched number can be
    // returned with false. Integers always pass the finite test.
    if (widget(&value) && std::isfinite(value)) {
        return {value, true};
    }
    return {ValueOf(number), false};
}

void Text(sol::this_state lua, std::string_view text)
{
    QVX_ImGuiAPI::ForDrawing(lua);
    QVX_FontAtlasBuilder::AddText(text);
    // The end is passed along because a string_view need not end in a zero. The text is not a
    // format string, so percent signs are drawn as they are.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool Button(sol::this_state lua, const char* label)
{
    const ItemScope scope(lua, label);
    return ImGui::Button(label);
}

Edited<std::string> InputText(sol::this_state lua, const char* label, std::string text)
{
    const ItemScope scope(lua, label);
    QVX_FontAtlasBuilder::AddText(text);
    const bool changed = QVX_Widgets::InputText(label, text);
    return {std::move(text), changed};
}

Edited<double> InputWithStep(sol::this_state lua, const char* label, double number, double step)
{
    return EditNumber(lua, label, number, [&](double* value) { return ImGui::InputDouble(label, value, step); });
}

Edited<double> Input(sol::this_state lua, const char* label, double number)
{
    // A step of 0 makes ImGui leave out the plus and minus buttons.
    return InputWithStep(lua, label, number, 0.0);
}

Edited<lua_Integer> InputIntWithStep(sol::this_state lua, const char* label, Integer number, Integer step)
{
    return EditNumber(lua, label, number, [&](lua_Integer* value) {
        // Pointing at the parameter is enough, as EditNumber runs the widget before this function
        // returns.
        return ImGui::InputScalar(label, ImGuiDataType_S64, value, &step.value);
    });
}

Edited<lua_Integer> InputInt(sol::this_state lua, const char* label, Integer number)
{
    return InputIntWithStep(lua, label, number, {1});
}

template <typename Parameter>
Edited<Value<Parameter>> DragWithSpeed(sol::this_state lua, const char* label, Parameter number, Parameter speed)
{
    // Clamped while still a double, since a speed such as 1e300 does not fit into a float; it
    // becomes 1e12 here.
    const auto perPixel = static_cast<float>(std::clamp<double>(ValueOf(speed), -MaxDragSpeed, MaxDragSpeed));
    return EditNumber(lua, label, number,
                      [&](void* value) { return ImGui::DragScalar(label, DataType<Parameter>, value, perPixel); });
}

template <typename Parameter>
Edited<Value<Parameter>> Drag(sol::this_state lua, const char* label, Parameter number)
{
    return DragWithSpeed(lua, label, number, Parameter{1});
}

/// ImGui subtracts the ends of a slider, so each has to stay within half of its type.
template <typename T>
bool IsSliderEnd(T end)
{
    // For 64-bit integers this is 4611686018427387903, so the widest slider spans
    // 9223372036854775806, one less than the type can hold. NaN fails the comparisons below and is
    // refused as well.
    constexpr T Limit = std::numeric_limits<T>::max() / 2;
    return end >= -Limit && end <= Limit;
}

template <typename Parameter>
Edited<Value<Parameter>> Slider(sol::this_state lua, const char* label, Parameter number, Parameter min, Parameter max)
{
    const auto from = ValueOf(min);
    const auto to = ValueOf(max);
    // Checked before EditNumber opens its ItemScope, so the error is raised with no id pushed.
    if (!IsSliderEnd(from) || !IsSliderEnd(to) || std::isnan(ValueOf(number))) {
        Lua::Raise(lua, "The slider's value or range is out of bounds.");
    }
    return EditNumber(lua, label, number,
                      [&](void* value) { return ImGui::SliderScalar(label, DataType<Parameter>, value, &from, &to); });
}

Edited<bool> Checkbox(sol::this_state lua, const char* label, bool checked)
{
    const ItemScope scope(lua, label);
    const bool changed = ImGui::Checkbox(label, &checked);
    return {checked, changed};
}

std::optional<std::string> ItemText(const sol::stack_table& items, lua_Integer index)
{
    lua_State* lua = items.lua_state();
    // May run an `__index` metamethod, and pushes nil where there is no item. The value is popped
    // again below, so that the Lua stack does not grow with the length of the list.
    lua_geti(lua, items.stack_index(), index);
    auto text = Lua::TextAt(lua, -1);
    lua_pop(lua, 1);
    if (text) {
        QVX_FontAtlasBuilder::AddText(*text);
    }
    return text;
}

lua_Integer ItemCount(const sol::stack_table& items)
{
    lua_State* lua = items.lua_state();
    // May run a `__len` metamethod, so the length can be far from the real number of items. The
    // upper limit keeps Combo's loop short and within an int; zero or a negative length just gives
    // an empty list.
    lua_len(lua, items.stack_index());
    const lua_Integer count = Lua::IntegerAt(lua, -1);
    lua_pop(lua, 1);
    if (count > MaxComboItems) {
        Lua::Raise(lua, ComboError);
    }
    return count;
}

Edited<lua_Integer> Combo(sol::this_state lua, const char* label, Integer current, sol::stack_table items)
{
    // Read before ImGui is involved, so a current index without a text raises while no combo is
    // open.
    const auto preview = ItemText(items, current.value);
    if (!preview) {
        Lua::Raise(lua, ComboError);
    }
    const ItemScope scope(lua, label);
    Edited<lua_Integer> result = {current.value, false};
    if (!ImGui::BeginCombo(label, preview->c_str())) {
        return result;
    }

    const OpenCombo list(lua);
    const lua_Integer count = ItemCount(items);
    for (int index = 1; index <= count; ++index) {
        // An item without a text is left out, but the others keep their Lua index: if item 2 of 3
        // has none, picking the last one still returns 3.
        if (const auto text = ItemText(items, index)) {
            // Items may share a text, so the index keeps their ids apart.
            ImGui::PushID(index);
            if (ImGui::Selectable(text->c_str(), index == current.value)) {
                result = {index, true};
            }
            ImGui::PopID();
        }
    }
    return result;
}

void SameLine(sol::this_state lua)
{
    QVX_ImGuiAPI::ForDrawing(lua);
    ImGui::SameLine();
}

void Separator(sol::this_state lua)
{
    QVX_ImGuiAPI::ForDrawing(lua);
    ImGui::Separator();
}

void NewLine(sol::this_state lua)
{
    QVX_ImGuiAPI::ForDrawing(lua);
    ImGui::NewLine();
}

void Tooltip(sol::this_state lua, std::string_view text)
{
    QVX_ImGuiAPI::ForDrawing(lua);
    // Refers to the item drawn last, so a script has to call this straight after the widget that
    // the tooltip explains.
    if (!ImGui::IsItemHovered()) {
        return;
    }
    // A tooltip can be a window of the desktop, which refuses one as large as any text.
    ImGui::SetNextWindowSizeConstraints({}, ImGui::GetMainViewport()->Size);
    if (ImGui::BeginTooltip()) {
        Text(lua, text);
        ImGui::EndTooltip();
    }
}

bool CollapsingHeader(sol::this_state lua, const char* label)
{
    const ItemScope scope(lua, label);
    return ImGui::CollapsingHeader(label);
}

void BeginDisabledBlock(sol::this_state lua)
{
    // The condition is read from the Lua stack by Lua's own rule: nil, false or a missing argument
    // means false, and other values, 0 included, mean true.
    if (!QVX_ImGuiAPI::ForDrawing(lua).BeginDisabled(lua_toboolean(lua, 1))) {
        Lua::Raise(lua, QVX_ImGuiAPI::UnbalancedError);
    }
}

void EndDisabledBlock(sol::this_state lua)
{
    QVX_ImGuiAPI::ForDrawing(lua).EndDisabled();
}

constexpr luaL_Reg Functions[] = {
    {"Text", Bound<Text>},
    {"Button", Bound<Button>},
    {"Input", Bound<InputText, Input, InputWithStep>},
    {"InputInt", Bound<InputInt, InputIntWithStep>},
    {"Drag", Bound<Drag<double>, DragWithSpeed<double>>},
    {"DragInt", Bound<Drag<Integer>, DragWithSpeed<Integer>>},
    {"Slider", Bound<Slider<double>>},
    {"SliderInt", Bound<Slider<Integer>>},
    {"Checkbox", Bound<Checkbox>},
    {"Combo", Bound<Combo>},
    {"SameLine", Bound<SameLine>},
    {"Separator", Bound<Separator>},
    {"NewLine", Bound<NewLine>},
    {"Tooltip", Bound<Tooltip>},
    {"CollapsingHeader", Bound<CollapsingHeader>},
    {"BeginDisabled", Bound<BeginDisabledBlock>},
    {"EndDisabled", Bound<EndDisabledBlock>},
};

} // namespace

void QVX_ImGuiAPI::Install(lua_State* lua)
{
    Lua::SetFunctions(lua, "qvx", Functions);
}
