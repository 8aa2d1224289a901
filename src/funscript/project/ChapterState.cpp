/*
 * Keeps chapters apart from each other while they are added and while their edges move, and turns
 * times into text. Adding refuses a range that touches another, whereas moving an edge stops it at
 * the neighbour. Both lean on the list being in time order, which `Sanitize` restores.
 */
#include "funscript/project/ChapterState.h"

#include "core/util/Format.h"
#include "core/util/RandomColor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr float MinBookmarkGap = 1.f;
constexpr float NewChapterShare = 0.01f;
constexpr float ChapterSaturation = 0.65f;
constexpr float ChapterBrightness = 0.7f;

// Both ends belong to a chapter, so ranges that share a single point touch: 10 to 20 and 20 to 30
// do.
bool Touches(const Chapter& chapter, float from, float to)
{
    return from <= chapter.endTime && to >= chapter.startTime;
}

} // namespace

std::string Chapter::StartTimeToString() const
{
    return Util::FormatClockTime(startTime);
}

std::string Chapter::EndTimeToString() const
{
    return Util::FormatClockTime(endTime);
}

bool Chapter::operator==(const Chapter& other) const
{
    const auto fields = [](const Chapter& chapter) {
        const ImVec4& rgba = chapter.color.Value;
        return std::tie(chapter.startTime, chapter.endTime, chapter.name, rgba.x, rgba.y, rgba.z, rgba.w);
    };
    return fields(*this) == fields(other);
}

std::string Bookmark::TimeToString() const
{
    return Util::FormatClockTime(time);
}

Bookmark* ChapterState::AddBookmark(float time)
{
    const auto isNear = [time](const Bookmark& other) { return std::abs(other.time - time) <= MinBookmarkGap; };
    if (std::ranges::any_of(bookmarks, isNear)) {
        return nullptr;
    }
    return &bookmarks.emplace_back(Bookmark{time, {}});
}

Chapter* ChapterState::AddChapter(float time, float mediaDuration)
{
    const float end = time + mediaDuration * NewChapterShare;
    if (std::ranges::any_of(chapters, [&](const Chapter& other) { return Touches(other, time, end); })) {
        return nullptr;
    }
    const ImColor color = Util::NextRandomColor(ChapterSaturation, ChapterBrightness, 1.f);
    // Nothing touches the new range, so the first chapter starting at or after its end is its
    // right neighbour. With none, the insertion goes to the end.
    const auto next = std::ranges::find_if(chapters, [end](const Chapter& other) { return other.startTime >= end; });
    return &*chapters.insert(next, {time, end, {}, color});
}

bool ChapterState::SetChapterTime(Chapter& chapter, float time)
{
    float& start = chapter.startTime;
    float& end = chapter.endTime;
    // Inside the chapter the nearer edge moves, and in the exact middle the end does: for 10 to
    // 20, a time of 13 moves the start and 15 the end.
    if (start <= time && time <= end) {
        (time - start < end - time ? start : end) = time;
        return true;
    }

    // Covers the whole stretch between the chapter and `time`, so a neighbour that would be jumped
    // over counts too.
    const auto isInTheWay = [&](const Chapter& other) {
        return &other != &chapter && Touches(other, std::min(time, start), std::max(time, end));
    };
    if (std::ranges::any_of(chapters, isInTheWay)) {
        const auto index = static_cast<size_t>(&chapter - chapters.data());
        const bool leftwards = time < start;
        // The lookup below needs a neighbour on that side; `index - 1` would wrap around at 0.
        if (index == (leftwards ? 0 : chapters.size() - 1)) {
            return false;
        }
        // One float step towards the chapter, because equal times would touch. With a neighbour
        // ending at 8, dragging a start from 10 to 4 puts it just above 8.
        time = std::nextafter(leftwards ? chapters[index - 1].endTime : chapters[index + 1].startTime, start);
    }

    // An edge already right beside its neighbour gets its own value back as `time`, and then
    // nothing moves.
    if (time < start) {
        start = time;
    } else if (time > end) {
        end = time;
    } else {
        return false;
    }
    return true;
}

void ChapterState::Sanitize()
{
    for (Chapter& chapter : chapters) {
        // A chapter ending before it starts shrinks to its start: 12 to 7 becomes 12 to 12.
        chapter.endTime = std::max(chapter.startTime, chapter.endTime);
    }
    std::ranges::stable_sort(chapters, {}, &Chapter::startTime);
}
