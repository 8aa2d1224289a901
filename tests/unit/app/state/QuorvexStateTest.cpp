/*
 * Adds eight paths and expects the five newest, oldest first; the second "a" moves it behind "c",
 * and "b" falls out.
 */
#include "app/state/QuorvexState.h"

#include <gtest/gtest.h>

TEST(QuorvexState, KeepsTheFiveNewestProjectsOnceEach)
{
    QuorvexState state;
    for (const char* path : {"a", "b", "c", "a", "d", "e", "f", "f"}) {
        state.AddRecentFile({"same name", path});
    }
    std::string paths;
    for (const RecentFile& file : state.recentFiles) {
        paths += file.projectPath;
    }
    EXPECT_EQ(paths, "cadef");
}
