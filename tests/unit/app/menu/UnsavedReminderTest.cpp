/*
 * Samples the reminder's colour at ages in turns of 2π seconds: 47.25 turns come just before 300
 * s, 48.25 (303 s) hit the full pulse and 48.75 its low.
 */
#include "app/menu/UnsavedReminder.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(UnsavedReminder, PulsesToRedOnlyAfterFiveMinutes)
{
    constexpr ImU32 Usual = IM_COL32(36, 36, 36, 255);
    const auto colorAfterTurns = [](float turns) {
        const std::chrono::duration<float> age(turns * 2.f * std::numbers::pi_v<float>);
        return ImGui::ColorConvertFloat4ToU32(UnsavedReminderColor(ImColor(Usual), age));
    };
    EXPECT_EQ(colorAfterTurns(47.25f), Usual); // 297 s
    EXPECT_EQ(colorAfterTurns(48.25f), IM_COL32(184, 33, 22, 255));
    EXPECT_EQ(colorAfterTurns(48.75f), Usual);
}
