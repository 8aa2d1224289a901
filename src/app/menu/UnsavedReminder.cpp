/*
 * Blends towards red by the sine of the age in seconds, cut off at zero, so the bar glows for
 * about three seconds and then rests as long.
 */
#include "app/menu/UnsavedReminder.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

ImVec4 UnsavedReminderColor(ImVec4 usual, std::chrono::duration<float> age)
{
    constexpr std::chrono::minutes Patience(5);
    constexpr ImColor Alarm(184, 33, 22);
    return age < Patience ? usual : ImLerp(usual, Alarm.Value, std::max(std::sin(age.count()), 0.f));
}
