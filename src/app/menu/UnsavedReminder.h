#pragma once

#include <imgui.h>

#include <chrono>

/// The menu bar's colour when edits have gone unsaved for `age`: after five minutes it pulses to red and back.
ImVec4 UnsavedReminderColor(ImVec4 usual, std::chrono::duration<float> age);
