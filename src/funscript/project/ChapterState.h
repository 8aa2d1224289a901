#pragma once

#include "core/events/EventBus.h"
#include "core/state/Reflect.h"

#include <imgui.h>

#include <string>
#include <vector>

/// A named range of the media, in seconds.
struct Chapter
{
    float startTime = 0.f;
    float endTime = 0.f;
    std::string name;
    ImColor color{123, 56, 87};

    QVX_REFLECT(startTime, endTime, name, color);

    std::string StartTimeToString() const;
    std::string EndTimeToString() const;
    bool operator==(const Chapter& other) const;
};

/// A named moment of the media, in seconds.
struct Bookmark
{
    float time = 0.f;
    std::string name;

    QVX_REFLECT(time, name);

    std::string TimeToString() const;
    bool operator==(const Bookmark&) const = default;
};

/// The chapters and bookmarks of the open project. Callers rename, recolour and erase them directly, and raise
/// `ChapterStateChanged` after any change. A returned pointer is valid until its list next changes.
struct ChapterState
{
    static constexpr const char* TypeName = "ChapterState";
    static constexpr const char* InstanceName = "ChapterState";

    std::vector<Chapter> chapters;   ///< In time order, none touching another.
    std::vector<Bookmark> bookmarks; ///< In the order in which they were added.

    QVX_REFLECT(chapters, bookmarks);

    /// Null when another bookmark lies within a second.
    Bookmark* AddBookmark(float time);
    /// Starts a chapter of 1% of the media at `time`. Null when it would touch another.
    Chapter* AddChapter(float time, float mediaDuration);
    /// Moves the nearer edge of `chapter`, an element of `chapters`, to `time`, stopping just short of a neighbour.
    /// False when no edge could move.
    bool SetChapterTime(Chapter& chapter, float time);

    void Sanitize();
    bool operator==(const ChapterState&) const = default;
};

/// The user added, changed or removed a chapter or a bookmark.
struct ChapterStateChanged : QVX_Event<ChapterStateChanged>
{};
