/*
 * Puts a stored font size or frame limit that lies outside 1 to its upper bound back to the
 * default, with a warning. Nothing is clamped: a frame limit of 0 becomes 150, not 1.
 */
#include "app/state/PreferenceState.h"

#include "core/log/Logger.h"

namespace {

/// Beyond this the font atlas can outgrow the largest texture.
constexpr int32_t LargestUsableFontSize = 128;
constexpr int32_t HighestUsableFrameLimit = 10'000;

void RequireUsable(const char* key, int32_t& value, int32_t largest, int32_t fallback)
{
    if (value < 1 || value > largest) {
        QVX_LOG_WARN("The value %d of \"%s\" can't be used. Using %d.", value, key, fallback);
        value = fallback;
    }
}

} // namespace

void PreferenceState::Sanitize()
{
    // A fresh object supplies the fallbacks, so they follow the initialisers in the struct.
    const PreferenceState defaults;
    RequireUsable("defaultFontSize", defaultFontSize, LargestUsableFontSize, defaults.defaultFontSize);
    RequireUsable("framerateLimit", framerateLimit, HighestUsableFrameLimit, defaults.framerateLimit);
}
