#pragma once

#include "funscript/project/ChapterState.h"

#include <utility>

/// The user wants this chapter cut out of the media, and has yet to choose the folder.
struct ExportClipForChapter final : QVX_Event<ExportClipForChapter>
{
    explicit ExportClipForChapter(Chapter chapter) : chapter(std::move(chapter)) {}

    Chapter chapter;
};
