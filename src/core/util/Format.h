#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace Util {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatList(const char* format, va_list arguments);

enum class ClockPrecision
{
    Seconds,
    Milliseconds
};

/// "01:02:05.500". Each field is truncated, in single precision; a time that is not finite shows as 0.
std::string FormatClockTime(float seconds, ClockPrecision precision = ClockPrecision::Milliseconds);

/// "1023 bytes", "1.00 KB", and so on up to GB.
std::string FormatBytes(uint64_t count);

/// The text without the white space at its ends.
std::string_view Trim(std::string_view text);

} // namespace Util
