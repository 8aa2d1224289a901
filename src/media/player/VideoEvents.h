#pragma once

#include "core/events/Event.h"

#include <cstdint>
#include <string>
#include <utility>

enum class VideoPlayerKind : uint8_t
{
    Main,   ///< The one that the user edits against.
    Preview ///< The muted one in the seek bar's tooltip.
};

/// The base of the events that both players raise.
template <typename T>
struct VideoEvent : QVX_Event<T>
{
    explicit VideoEvent(VideoPlayerKind playerKind) : playerKind(playerKind) {}

    VideoPlayerKind playerKind;
};

/// A player has taken up a media file. Its duration and size may not be known yet.
struct VideoLoadedEvent final : VideoEvent<VideoLoadedEvent>
{
    VideoLoadedEvent(std::string videoPath, VideoPlayerKind kind) : VideoEvent(kind), videoPath(std::move(videoPath)) {}

    std::string videoPath;
};

/// A player has given up the file of its last `VideoLoadedEvent`, for good or for another.
struct VideoClosedEvent final : VideoEvent<VideoClosedEvent>
{
    using VideoEvent::VideoEvent;
};

struct PlayPauseChangeEvent final : VideoEvent<PlayPauseChangeEvent>
{
    PlayPauseChangeEvent(bool paused, VideoPlayerKind kind) : VideoEvent(kind), paused(paused) {}

    bool paused;
};

struct TimeChangeEvent final : VideoEvent<TimeChangeEvent>
{
    TimeChangeEvent(float time, VideoPlayerKind kind) : VideoEvent(kind), time(time) {}

    float time;
};

struct DurationChangeEvent final : VideoEvent<DurationChangeEvent>
{
    DurationChangeEvent(float duration, VideoPlayerKind kind) : VideoEvent(kind), duration(duration) {}

    float duration;
};

struct PlaybackSpeedChangeEvent final : VideoEvent<PlaybackSpeedChangeEvent>
{
    PlaybackSpeedChangeEvent(float speed, VideoPlayerKind kind) : VideoEvent(kind), speed(speed) {}

    float speed;
};
