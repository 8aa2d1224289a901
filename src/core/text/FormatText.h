#pragma once

#include <string_view>
#include <vector>

/// The printf conversions of `format`, in order and as they are written ("%d", "%.2f"); "%%" is none.
/// A stray '%' is listed with what follows it, so that a malformed text never matches a sound one.
std::vector<std::string_view> ListConversions(std::string_view format);

/// Whether `text` takes arguments, as "Min: %d" does and "Playback speed +10%" doesn't.
bool HasConversions(std::string_view text);
