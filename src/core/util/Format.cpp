/*
 * Turns numbers and printf-style arguments into display text. The printf work ends up in one
 * two-pass routine, which the clock and byte formatters reach through the variadic front end.
 * Trimming stands apart: it allocates nothing and returns a view into the caller's characters.
 */
#include "core/util/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Util {

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatList(const char* format, va_list arguments)
{
    constexpr size_t UsualSize = 256;
    std::array<char, UsualSize> buffer;
    va_list copy;
    // Measuring consumes an argument list, so the first pass works on a copy and leaves
    // `arguments` fresh for the second. A negative result, which signals an encoding error, counts
    // as length 0 and gives an empty text.
    va_copy(copy, arguments);
    const auto length = static_cast<size_t>(std::max(std::vsnprintf(buffer.data(), buffer.size(), format, copy), 0));
    va_end(copy);
    if (length < buffer.size()) {
        return {buffer.data(), length};
    }

    std::string text(length, '\0');
    // The extra one is for the terminating zero, which lands on the string's own terminator.
    std::vsnprintf(text.data(), length + 1, format, arguments);
    return text;
}

std::string FormatClockTime(float seconds, ClockPrecision precision)
{
    constexpr float LongestTime = 1e9f; // Keeps the whole seconds within an int.
    const float time = std::isfinite(seconds) ? std::clamp(seconds, -LongestTime, LongestTime) : 0.f;
    const auto since = [time](int start) { return time - static_cast<float>(start); };

    // For 3725.5 this gives 1 hour, then 125.5 s left for 2 minutes, 5.5 s for 5 seconds and 0.5 s
    // for 500 milliseconds.
    const int hours = static_cast<int>(time / 3600.f);
    const int minutes = static_cast<int>(since(hours * 3600) / 60.f);
    const int minuteStart = hours * 3600 + minutes * 60;
    const int wholeSeconds = static_cast<int>(since(minuteStart));
    if (precision == ClockPrecision::Seconds) {
        return Format("%02d:%02d:%02d", hours, minutes, wholeSeconds);
    }
    const int milliseconds = static_cast<int>(since(minuteStart + wholeSeconds) * 1000.f);
    return Format("%02d:%02d:%02d.%03d", hours, minutes, wholeSeconds, milliseconds);
}

std::string FormatBytes(uint64_t count)
{
    constexpr double Kilo = 1024.0;
    const auto bytes = static_cast<double>(count);
    if (bytes < Kilo) {
        return std::to_string(count) + " bytes";
    }
    if (bytes < Kilo * Kilo) {
        return Format("%0.2lf KB", bytes / Kilo);
    }
    if (bytes < Kilo * Kilo * Kilo) {
        return Format("%0.2lf MB", bytes / (Kilo * Kilo));
    }
    return Format("%0.2lf GB", bytes / (Kilo * Kilo * Kilo));
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    // With nothing but white space, `find_first_not_of` gives `npos`, which the minimum turns into
    // the whole length. Below, `npos + 1` wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

} // namespace Util
