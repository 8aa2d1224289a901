#pragma once

#include "funscript/project/Project.h"

class VideoPlayer;

/// The contents of the chapter strip's context menus, which act at the player's current time. Each draws into the popup
/// that its caller has begun. None adds or erases an element of the list that its argument is in.
class ChapterMenus
{
public:
    ChapterMenus(const VideoPlayer& player, ProjectLookup project) : player(player), project(std::move(project)) {}

    void DrawStripMenu() const;
    void DrawChapterMenu(Chapter& chapter) const;
    void DrawBookmarkMenu(Bookmark& bookmark) const;

private:
    void DrawAddBookmarkItem() const;
    float CurrentTime() const;

    const VideoPlayer& player;
    ProjectLookup project;
};
