/*
 * Drives the Lua `qvx` widgets in a headless ImGui with simulated clicks and keys. Show wraps a
 * snippet in gui(), enables it as an extension and draws it; ShowEditor builds on that with a
 * value that a widget edits. The tests then read what was printed, what was drawn or the
 * extension's error text. Each Show replaces the draw function, and the checks in it run after
 * each later frame too, including those that clicks cause.
 */
#include "lua/ExtensionFixture.h"

#include <imgui_internal.h>

using namespace testing;

namespace {

class WidgetFunctionsTest : public ExtensionFixture
{
protected:
    /// Shows a window with this content, and checks after each frame that ImGui's stacks are as they were.
    QVX_LuaExtension& Show(const std::string& content)
    {
        QVX_LuaExtension& extension = Enable("function gui() " + content + " end");
        ui.draw = [this] {
            manager->Update();
            manager->ShowWindows();
            const ImGuiContext& context = *ImGui::GetCurrentContext();
            // ImGui keeps its own fallback window open for the whole frame, so one entry is the
            // balanced state.
            EXPECT_EQ(context.CurrentWindowStack.Size, 1);
            EXPECT_EQ(context.DisabledStackSize, 0);
        };
        // What gui() defines in the first frame, such as an update() function, can first run in
        // the second.
        ui.Frames(2);
        return extension;
    }

    /// Shows a widget that edits `value`, and prints each change.
    QVX_LuaExtension& ShowEditor(const std::string& widget, const std::string& firstValue)
    {
        // `value` is a global, so it outlives the frame and gets its first value only once.
        // Printing only on a change lets a test see that an edit is reported a single time.
        return Show("if value == nil then value = " + firstValue + " end value, changed = qvx." + widget +
                    " if changed then print(tostring(value)) end");
    }
};

TEST_F(WidgetFunctionsTest, FieldsReturnWhatIsTypedInTheirOwnType)
{
    // The first value picks the type of Input: '' gives the text 12, while 1 gives the float 12.0.
    // 1e999 overflows to infinity and changes nothing. 5000000000 needs more than 32 bits. The NaN
    // and infinite first values, the huge steps and the reversed slider bounds must all still
    // leave a widget that can be edited.
    const struct
    {
        const char* widget;
        const char* first;
        const char* typed;
        const char* printed;
    } cases[] = {
        {"Input('x', value)", "''", "12", "[Test]: 12 \n"},
        {"Input('x', value)", "1", "12", "[Test]: 12.0 \n"},
        {"Input('x', value, 0.5)", "1", "2.5", "[Test]: 2.5 \n"},
        {"Input('x', value)", "1", "1e999", ""},
        {"InputInt('x', value)", "1.5", "5000000000", "[Test]: 5000000000 \n"},
        {"InputInt('x', value, 2.5)", "1", "7", "[Test]: 7 \n"},
        {"Drag('x', value)", "1", "2.5", "[Test]: 2.5 \n"},
        {"Drag('x', value, 1e300)", "0/0", "3", "[Test]: 3.0 \n"},
        {"DragInt('x', value)", "1", "-4", "[Test]: -4 \n"},
        {"DragInt('x', value, math.huge)", "1", "4", "[Test]: 4 \n"},
        {"Slider('x', value, 10, 0)", "math.huge", "2.5", "[Test]: 2.5 \n"},
        {"SliderInt('x', value, 0, math.maxinteger // 2)", "1", "8", "[Test]: 8 \n"},
    };
    for (const auto& [widget, first, typed, printed] : cases) {
        const QVX_LuaExtension& extension = ShowEditor(widget, first);
        // A click with Ctrl turns a drag or a slider into a text field, so the same keys serve all
        // rows.
        ui.SetKey(ImGuiMod_Ctrl, true);
        ui.Click("x");
        ui.SetKey(ImGuiMod_Ctrl, false);
        ui.Type(typed);
        ui.PressKey(ImGuiKey_Enter);
        EXPECT_EQ(Printed(), printed) << widget;
        EXPECT_EQ(extension.ErrorText(), "") << widget;
        ui.Frames(30); // Or the next click would be a double click.
    }
}

TEST_F(WidgetFunctionsTest, ClicksChangeCheckboxesStepsAndCombos)
{
    ShowEditor("Checkbox('x', value)", "false");
    ui.Click("x");
    ShowEditor("InputInt('x', value, 5)", "1");
    ui.Click("+");
    // The third item is the number 7, shown as text, and the table before it must not stop the
    // combo. Click counts equal labels from 0, so 1 picks the second 'a', which is item 4.
    ShowEditor("Combo('x', value, {'a', {}, 7, 'a'})", "3");
    EXPECT_THAT(ui.DrawnText(), HasSubstr("7"));
    ui.Click("x");
    ui.Click("a", 1);
    EXPECT_EQ(Printed(), "[Test]: true \n[Test]: 6 \n[Test]: 4 \n");
}

TEST_F(WidgetFunctionsTest, HeadersTooltipsAndDisabledBlocksWorkFromACoroutine)
{
    // A coroutine has a Lua state of its own, and the widgets must work from there too. The
    // leading EndDisabled has no partner, yet the lines after it have to run.
    Show(R"(coroutine.wrap(function()
        qvx.EndDisabled()
        if qvx.CollapsingHeader('more') then
            qvx.BeginDisabled(1)
            if qvx.Button('off') then print('off') end
            qvx.EndDisabled()
            qvx.SameLine()
            if qvx.Button('on') then print('on') end
            qvx.Tooltip('a hint')
            qvx.NewLine()
            qvx.Separator()
        end
    end)())");
    EXPECT_FALSE(ui.Find("on"));
    // The header comes first because its buttons don't exist until it is open. 'on' comes last so
    // that the mouse rests on it and brings up its tooltip.
    for (const char* label : {"more", "off", "on"}) {
        ui.Click(label);
    }
    EXPECT_EQ(Printed(), "[Test]: on \n");
    EXPECT_THAT(ui.DrawnText(), HasSubstr("a hint"));
}

TEST_F(WidgetFunctionsTest, LabelsMayBeEmptyOrRepeated)
{
    // ImGui derives ids from labels, so empty and equal ones would collide if they were passed on
    // as they are. The two 'same' buttons even come from one call in a loop; the click on the
    // second must print 2.
    const QVX_LuaExtension& extension = Show(R"(
        qvx.Button('') qvx.Input('', '') qvx.Drag('', 1) qvx.Checkbox('\0', true) qvx.Combo('', 1, {''})
        qvx.CollapsingHeader('') qvx.Text('')
        for index = 1, 2 do if qvx.Button('same') then print(index) end end)");
    ui.Click("same", 1);
    EXPECT_EQ(Printed(), "[Test]: 2 \n");
    EXPECT_THAT(ui.LabelsWithSharedIds(), IsEmpty());
    EXPECT_EQ(extension.ErrorText(), "");
}

TEST_F(WidgetFunctionsTest, MistakesRaiseAndLeaveTheUiBalanced)
{
    constexpr const char* NoMatch = "sol: no matching function call takes this number of arguments";
    constexpr const char* Unbalanced = "Wrong use of BeginDisabled/EndDisabled";
    // SliderInt fails at math.maxinteger because ImGui's sliders take only half of the integer
    // range. 70000 is more than a 16-bit counter of nested blocks could hold. The coroutine yields
    // before its EndDisabled, which therefore never runs.
    const Mistake mistakes[] = {
        {"qvx.Text()", "expected string"},
        {"qvx.Button(nil)", "expected string"},
        {"qvx.Input('x', true)", NoMatch},
        {"qvx.Drag('x', '5')", NoMatch},
        {"qvx.InputInt('x', 0/0)", "The value is not a number."},
        {"qvx.Slider('x', 0/0, 0, 1)", "out of bounds"},
        {"qvx.Slider('x', 0, 0, math.huge)", "out of bounds"},
        {"qvx.Slider('x', 0, 0/0, 1)", "out of bounds"},
        {"qvx.SliderInt('x', 0, 0, math.maxinteger)", "out of bounds"},
        {"qvx.SliderInt('x', 0, 1e300, 0)", "out of bounds"},
        {"qvx.Combo('x', 3, {'a', 'b'})", "Something went wrong in qvx.Combo"},
        {"qvx.Combo('x', 1, 'ab')", "expected table"},
        {"for _ = 1, 3 do qvx.BeginDisabled(true) end qvx.EndDisabled()", Unbalanced},
        {"for _ = 1, 70000 do qvx.BeginDisabled() end", Unbalanced},
        {"coroutine.wrap(function() qvx.BeginDisabled(true) coroutine.yield() qvx.EndDisabled() end)()", Unbalanced},
        {"function update() qvx.BeginDisabled(true) end", Unbalanced},
    };
    for (const auto& [code, error] : mistakes) {
        // The draw function of Show also checks the stacks here, so each row has to raise and
        // leave nothing open.
        EXPECT_THAT(Show(code).ErrorText(), HasSubstr(error)) << code;
    }
}

TEST_F(WidgetFunctionsTest, AnOpenComboSurvivesWhateverItsItemsDo)
{
    // The table has its item 1, so with a length of 1.5 the error 'no item' can only come from
    // looking up an item that is absent. In the last row a widget function is called from within
    // another and gets the same refusal as outside a frame.
    const Mistake mistakes[] = {
        {"__len = function() error('no length') end", "no length"},
        {"__len = function() return 'many' end", "The value is not a number."},
        {"__len = function() return math.huge end", "Something went wrong in qvx.Combo"},
        {"__len = function() return 1.5 end, __index = function() error('no item') end", "no item"},
        {"__len = function() qvx.BeginDisabled(true) end", "Widgets can't be drawn here"},
    };
    for (const auto& [metamethods, error] : mistakes) {
        const auto& extension = Show(Util::Format("qvx.Combo('x', 1, setmetatable({'a'}, {%s}))", metamethods));
        ui.Click("x");
        ui.Frames(2);
        EXPECT_THAT(extension.ErrorText(), HasSubstr(error)) << metamethods;
        // A popup that is still open would make the click of the next row, on the same label,
        // close the combo instead of opening it.
        ImGui::ClosePopupsExceptModals();
    }
}

TEST_F(WidgetFunctionsTest, EveryWidgetRaisesWhileNoFrameIsOpen)
{
    for (const char* call : {"Text('x')", "Button('x')", "Input('x', '')", "Input('x', 1)", "InputInt('x', 1)",
                             "Drag('x', 1)", "DragInt('x', 1)", "Slider('x', 1, 0, 2)", "SliderInt('x', 1, 0, 2)",
                             "Checkbox('x', true)", "Combo('x', 1, {'a'})", "SameLine()", "Separator()", "NewLine()",
                             "Tooltip('x')", "CollapsingHeader('x')", "BeginDisabled(true)", "EndDisabled()"}) {
        // init() runs while the extension is being enabled, before a frame has begun, so the
        // widget functions must raise before they reach ImGui.
        EXPECT_THAT(ErrorsOf(Util::Format("function init() qvx.%s end", call)),
                    HasSubstr("Widgets can't be drawn here"))
            << call;
    }
}

} // namespace
