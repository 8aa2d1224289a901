/*
 * Checks the rules that ChapterState keeps while bookmarks and chapters are added or moved:
 * bookmarks stay more than a second apart, and chapters stay sorted and never touch.
 */
#include "funscript/project/ChapterState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(ChapterState, KeepsBookmarksMoreThanASecondApartInTheOrderOfAdding)
{
    ChapterState state;
    for (const float time : {10.f, 11.f, 11.5f, 5.f}) {
        state.AddBookmark(time);
    }
    EXPECT_EQ(state.bookmarks, (std::vector<Bookmark>{{10.f, ""}, {11.5f, ""}, {5.f, ""}}));
}

TEST(ChapterState, KeepsChaptersInOrderAndApart)
{
    ChapterState state;
    EXPECT_EQ(state.AddChapter(30, 600)->endTime, 36.f);
    // The first chapter runs from 30 to 36, so another may not start at 36, nor start at 24 and
    // run to 30.
    EXPECT_EQ(state.AddChapter(36, 600), nullptr);
    EXPECT_EQ(state.AddChapter(24, 600), nullptr);
    state.AddChapter(36.01f, 600);
    state.AddChapter(10, 600);
    EXPECT_EQ(state.chapters.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(state.chapters, {}, &Chapter::startTime));
}

TEST(ChapterState, MovesTheNearerEdgeAndStopsShortOfANeighbour)
{
    // A time of 33 is as far from 30 as from 36, and then the end moves. A time at or beyond a
    // neighbour's edge stops one float short of it, so 5 gives a start just above 25.
    const struct
    {
        float time, start, end;
    } cases[] = {
        {31, 31, 36},
        {33, 30, 33},
        {27, 27, 36},
        {5, std::nextafter(25.f, 30.f), 36},
        {40, 30, std::nextafter(40.f, 30.f)},
    };
    for (const auto& [time, start, end] : cases) {
        ChapterState state{{{10, 25, ""}, {30, 36, ""}, {40, 50, ""}}, {}};
        Chapter& chapter = state.chapters[1];
        EXPECT_TRUE(state.SetChapterTime(chapter, time));
        EXPECT_EQ(std::pair(chapter.startTime, chapter.endTime), std::pair(start, end)) << time;
    }

    // The start is already as close to 25 as a float can be, so there is nothing to move.
    ChapterState tight{{{10, 25, ""}, {std::nextafter(25.f, 30.f), 36, ""}}, {}};
    EXPECT_FALSE(tight.SetChapterTime(tight.chapters[1], 20));
}

} // namespace
