/*
 * Checks the text helpers at the lengths, times and sizes where their results change form.
 */
#include "core/util/Format.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Format, GivesResultsOfAnyLengthWhole)
{
    for (const size_t length : {0, 255, 256, 5000}) {
        const std::string text(length, 'x');
        EXPECT_EQ(Util::Format("%s", text.c_str()), text);
    }
}

TEST(Format, ClockTimesAreTruncated)
{
    // Truncation keeps 59.9996 from being shown as a full minute, and times that are not finite
    // count as zero.
    const std::pair<float, const char*> cases[] = {
        {3725.5f, "01:02:05.500"},
        {59.9996f, "00:00:59.999"},
        {NAN, "00:00:00.000"},
        {INFINITY, "00:00:00.000"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Util::FormatClockTime(seconds), text);
    }
    // Huge times are capped, since 1e30 seconds would be far more than 277777 hours.
    EXPECT_TRUE(Util::FormatClockTime(1e30f).starts_with("277777:"));
    EXPECT_EQ(Util::FormatClockTime(3725.9f, Util::ClockPrecision::Seconds), "01:02:05");
}

TEST(Format, ByteCountsChangeUnitAtEachPowerOf1024)
{
    EXPECT_EQ(Util::FormatBytes(1023), "1023 bytes");
    EXPECT_EQ(Util::FormatBytes(1024), "1.00 KB");
    // The unit is chosen before rounding, so one byte short of a gigabyte still counts in MB.
    EXPECT_EQ(Util::FormatBytes(1073741823), "1024.00 MB");
    EXPECT_EQ(Util::FormatBytes(1073741824), "1.00 GB");
}

TEST(Format, TrimTakesWhiteSpaceOffTheEndsOnly)
{
    EXPECT_EQ(Util::Trim(" \tMy Video \v\f\r\n"), "My Video");
    EXPECT_EQ(Util::Trim(" \n"), "");
}
