#pragma once

#include "media/controls/ChapterMenus.h"

#include <optional>

/// The project's chapters and bookmarks along the whole media. A click seeks to one, a right click edits it.
class ChapterStrip
{
public:
    ChapterStrip(VideoPlayer& player, ProjectLookup project);

    /// Fills the rest of the window, unless that is lower than a line. The chapter at `currentTime` is outlined.
    void Draw(std::optional<float> currentTime);

private:
    struct Layout;

    /// These two tell whether the entry's menu is open.
    bool DrawChapter(const Layout& layout, Chapter& chapter, ImDrawFlags corners);
    bool DrawBookmark(const Layout& layout, Bookmark& bookmark);

    VideoPlayer& player;
    ProjectLookup project;
    ChapterMenus menus;
};
