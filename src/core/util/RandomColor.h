#pragma once

#include <imgui.h>

namespace Util {

/// Seeds the colour sequence from the calendar time.
void SeedRandom();

/// The next colour of a sequence that starts at a random hue and steps by the golden ratio, so that colours taken one
/// after another are far apart. The arguments lie in 0..1. Main thread only.
ImU32 NextRandomColor(float saturation, float value, float alpha);

} // namespace Util
