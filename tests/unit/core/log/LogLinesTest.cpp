/*
 * Checks the log buffer, which keeps the newest text within a limit of finished lines and one of
 * bytes, and counts the lines it drops.
 */
#include "core/log/LogLines.h"

#include <gmock/gmock.h>

#include <string>

TEST(LogLines, KeepsTheNewestLinesAndTheOneBeingWritten)
{
    LogLines lines(3, LogLines::MaxBytes);
    lines.Append("one\ntwo\n");
    lines.Append("three\nfour\nfi");
    EXPECT_EQ(lines.Text(), "two\nthree\nfour\nfi");
    lines.Append("ve\n");
    EXPECT_EQ(lines.Text(), "three\nfour\nfive\n");
    // The empty line after the last break counts as the one being written, beyond the limit of 3.
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Line(2), "five");
    EXPECT_EQ(lines.Line(3), "");
    EXPECT_EQ(lines.Dropped(), 2);

    lines.Clear();
    EXPECT_EQ(lines.Text(), "");
    EXPECT_EQ(lines.Dropped(), 0);
}

TEST(LogLines, KeepsNoMoreTextThanItsSize)
{
    LogLines lines(100, 10);
    lines.Append("1234\n5678\n");
    EXPECT_EQ(lines.Text(), "1234\n5678\n");
    // An eleventh byte makes the whole oldest line go.
    lines.Append("9");
    EXPECT_EQ(lines.Text(), "5678\n9");
    // The long line exceeds 10 bytes by itself and goes as well, which makes four with 1234, 5678
    // and 9.
    lines.Append("\nabcdefghijklmnop\nq");
    EXPECT_EQ(lines.Text(), "q");
    EXPECT_EQ(lines.Dropped(), 4);
}

TEST(LogLines, StaysWholeWhileItDropsInBatches)
{
    LogLines lines(10, 100);
    for (int line = 1; line <= 1000; ++line) {
        const std::string added = std::to_string(line) + (line % 7 == 0 ? std::string(30, '.') : "") + "\n";
        lines.Append(added);
        ASSERT_TRUE(lines.Text().ends_with(added));
        ASSERT_LE(lines.Text().size(), 100);
        ASSERT_LE(lines.Count(), 11);
        ASSERT_LE(lines.AllocatedBytes(), 1000);
    }
    EXPECT_EQ(lines.Line(lines.Count() - 2), "1000");
    // The unfinished last line is left out, so each of the 1000 is either kept or counted as
    // dropped.
    EXPECT_EQ(lines.Dropped() + lines.Count() - 1, 1000);
}

TEST(LogLines, GivesBackWhatAVeryLongLineTook)
{
    constexpr size_t MaxBytes = 1000;
    LogLines lines(10, MaxBytes);
    lines.Append(std::string(100 * MaxBytes, 'x') + "\nshort\n");
    EXPECT_EQ(lines.Text(), "short\n");
    EXPECT_LE(lines.AllocatedBytes(), 4 * MaxBytes);
}
