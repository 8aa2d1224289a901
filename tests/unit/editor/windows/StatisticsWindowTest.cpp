/*
 * Draws the statistics window headlessly for one script and playhead time, and looks for the
 * expected figures in the drawn text.
 */
#include "editor/windows/StatisticsWindow.h"

#include "core/ui/Icons.h"
#include "funscript/script/Funscript.h"
#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

std::string Statistics(const Funscript* script, float time)
{
    bool open = true;
    HeadlessUi ui([&] { ShowStatisticsWindow(&open, script, time); });
    return ui.DrawnText();
}

TEST(StatisticsWindowTest, DescribesTheMovementUnderThePlayhead)
{
    // The first stroke rises 60 units in 0.4 s, hence 150 units/s over 400 ms.
    const Funscript script({{10, 20}, {10.4f, 80}, {11, 20}});
    const auto rising = AllOf(HasSubstr("Speed: 150.00 units/s"), HasSubstr("Duration: 400.00 ms"),
                              HasSubstr(" 80 =  60"), HasSubstr(Icon::LongArrowUp));

    EXPECT_THAT(Statistics(&script, 10.1f), AllOf(HasSubstr("Interval: 100.00 ms"), rising));
    // A playhead exactly on an action still belongs to the stroke that ends there, so the interval
    // counts from 10 s.
    EXPECT_THAT(Statistics(&script, 10.4f), AllOf(HasSubstr("Interval: 400.00 ms"), rising));
    EXPECT_THAT(Statistics(&script, 10.5f), AllOf(HasSubstr(" 20 =  60"), HasSubstr(Icon::LongArrowDown)));
    // Past the last action, at 11 s, the interval goes on but there is no movement.
    EXPECT_THAT(Statistics(&script, 12.f), AllOf(HasSubstr("Interval: 1000.00 ms"), Not(HasSubstr("Speed"))));
    EXPECT_THAT(Statistics(&script, 10.f), Not(HasSubstr("Interval")));
    EXPECT_THAT(Statistics(nullptr, 10.f), Not(HasSubstr("Interval")));
}

} // namespace
