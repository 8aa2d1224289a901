/*
 * Drains libmpv's events, brings the player's state up to date with them, and then renders the
 * newest frame. Answers are matched by ticket and move a load or a seek on by one stage; a restart
 * of playback leads to a question for the position, whose answer settles the seek and makes a new
 * file ready. Property reports reach the player's own state first, and that of the media only once
 * a file is loaded. Time reports move the playhead only while no seek is open and no time is held.
 */
#include "core/events/EventBus.h"
#include "core/log/Logger.h"
#include "media/player/VideoPlayer.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// In degrees.
constexpr int64_t QuarterTurn = 90;
constexpr int64_t HalfTurn = 180;

// T must be the C type of the property's format, which nothing checks: int for a flag, int64_t,
// double, or const char* for a string.
template <typename T>
T As(const void* value)
{
    return *static_cast<const T*>(value);
}

/// Null for a property that has no value at the moment.
const void* ValueOf(const mpv_event& event)
{
    const auto& property = *static_cast<const mpv_event_property*>(event.data);
    // A failed request carries an error, while an observed property without a value comes with the
    // format NONE.
    return event.error < 0 || property.format == MPV_FORMAT_NONE ? nullptr : property.data;
}

/// Moves on only from the stage that waited for this.
template <typename Stage>
bool Advance(Stage& stage, Stage from, Stage to)
{
    const bool waited = stage == from;
    if (waited) {
        stage = to;
    }
    return waited;
}

} // namespace

void VideoPlayer::Update()
{
    // An event's data lasts only until the next one is asked for, so each is handled in full
    // first. Rendering comes last, so that a new size is known before the frame is drawn.
    while (const mpv_event* event = mpv.NextEvent()) {
        Handle(*event);
    }
    RenderFrame();
}

void VideoPlayer::Handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
        OnAnswer(event);
        break;
    case MPV_EVENT_START_FILE:
        OnFileStarted();
        break;
    case MPV_EVENT_FILE_LOADED:
        OnFileLoaded();
        break;
    case MPV_EVENT_SEEK:
        Advance(media.seeking, Seeking::Accepted, Seeking::Running);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (media.seeking == Seeking::Running) {
            // Not settled yet: where playback restarted is known only when the position has been
            // answered.
            Locate();
        }
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
    case MPV_EVENT_PROPERTY_CHANGE:
        OnProperty(event);
        break;
    default:
        break;
    }
}

void VideoPlayer::OnAnswer(const mpv_event& event)
{
    const MpvClient::Ticket ticket = event.reply_userdata;
    const bool failed = event.error < 0;
    if (ticket == media.loadTicket) {
        Advance(media.loading, Loading::Sent, failed ? Loading::Closed : Loading::Accepted);
    } else if (ticket == media.seekTicket) {
        Advance(media.seeking, Seeking::Sent, failed ? Seeking::Settled : Seeking::Accepted);
        // Of a flood of seeks, only the newest is left to send. With seeks to 1, 2 and 3 seconds
        // in quick succession, the first is sent, the others replace the search in turn, and this
        // sends the one to 3.
        if (media.seekDeferred) {
            SendSeek();
        }
    } else if (ticket == pauseTicket) {
        // An answer to an older request doesn't match, so reports stay ignored until the newest
        // one is answered.
        pauseTicket = MpvClient::NoTicket;
    } else if (ticket == speedTicket) {
        speedTicket = MpvClient::NoTicket;
    }
}

void VideoPlayer::OnFileStarted()
{
    if (Advance(media.loading, Loading::Accepted, Loading::Started)) {
        // From here on the file counts as taken up, and closing it raises the matching event.
        media.path = media.requestedPath;
        QVX_EventBus::Enqueue<VideoLoadedEvent>(media.path.string(), kind);
    }
}

void VideoPlayer::OnFileLoaded()
{
    if (!Advance(media.loading, Loading::Started, Loading::Loaded)) {
        return;
    }
    // A file begins to play without a seek command, so the first two stages are skipped and its
    // first restart of playback is awaited directly.
    media.seeking = Seeking::Running;
    // A value that the last file had too is not reported as a change.
    for (const MpvProperty property : {MpvProperty::ContainerFps, MpvProperty::DisplayWidth, MpvProperty::DisplayHeight,
                                       MpvProperty::Rotation, MpvProperty::Duration}) {
        mpv.Request(property);
    }
}

void VideoPlayer::OnProperty(const mpv_event& event)
{
    const void* value = ValueOf(event);
    if (event.event_id == MPV_EVENT_GET_PROPERTY_REPLY && event.reply_userdata == media.seekTicket) {
        // A missing value is passed on too, or the seek would never settle.
        OnLocated(static_cast<const double*>(value));
    } else if (value) {
        const MpvProperty property = MpvClient::PropertyOf(event);
        OnPlayerProperty(property, value);
        // Values that come earlier may still be those of the last file. The ones that matter are
        // requested again on loading.
        if (VideoLoaded()) {
            OnMediaProperty(property, value);
        }
    }
}

void VideoPlayer::OnPlayerProperty(MpvProperty property, const void* value)
{
    if (property == MpvProperty::Pause) {
        const bool reported = As<int>(value) != 0;
        if (pauseTicket == MpvClient::NoTicket) {
            // Takes up a change that this player didn't ask for. An unchanged value returns at
            // once, and so keeps a held time.
            SetPaused(reported);
        }
        QVX_EventBus::Enqueue<PlayPauseChangeEvent>(reported, kind);
    } else if (property == MpvProperty::Speed) {
        const auto reported = static_cast<float>(As<double>(value));
        if (speedTicket == MpvClient::NoTicket) {
            speed = reported;
        }
        QVX_EventBus::Enqueue<PlaybackSpeedChangeEvent>(reported, kind);
    } else if (property == MpvProperty::HardwareDecoder) {
        QVX_LOG_INFO("Active hardware decoder: %s", As<const char*>(value));
    }
}

void VideoPlayer::OnMediaProperty(MpvProperty property, const void* value)
{
    switch (property) {
    case MpvProperty::Duration:
        OnDuration(As<double>(value));
        break;
    case MpvProperty::Time:
        OnTime(As<double>(value));
        break;
    case MpvProperty::SoundTime:
        // This and the end flag are requested ahead of the position, so they are in place when
        // that answer is judged.
        media.soundTime = As<double>(value);
        break;
    case MpvProperty::AtEnd:
        media.atEnd = As<int>(value) != 0;
        break;
    case MpvProperty::DisplayWidth:
        media.unturnedWidth = static_cast<int>(As<int64_t>(value));
        OnSize();
        break;
    case MpvProperty::DisplayHeight:
        media.unturnedHeight = static_cast<int>(As<int64_t>(value));
        OnSize();
        break;
    case MpvProperty::Rotation:
        // A turn of 270 degrees leaves 90 and swaps the sides; one of 180 leaves 0 and doesn't.
        media.onItsSide = As<int64_t>(value) % HalfTurn == QuarterTurn;
        OnSize();
        break;
    case MpvProperty::ContainerFps:
        media.fpsFromContainer = media.grid.SetFps(As<double>(value));
        break;
    case MpvProperty::EstimatedFps:
        // The estimate is a mean of a few frames, and jitters with their timestamps.
        if (!media.fpsFromContainer) {
            media.grid.SetFps(As<double>(value));
        }
        break;
    default:
        break;
    }
}

void VideoPlayer::OnDuration(double duration)
{
    // Positions are divided by the duration, so it must stay above zero. The flag lets a file of
    // exactly one second, which equals the default, still raise its event.
    if (!std::isfinite(duration) || duration <= 0.0 || (media.durationKnown && duration == media.duration)) {
        return;
    }
    media.duration = duration;
    media.durationKnown = true;
    QVX_EventBus::Enqueue<DurationChangeEvent>(static_cast<float>(duration), kind);
}

void VideoPlayer::OnSize()
{
    // A picture of 1920 by 1080 turned by 90 degrees becomes 1080 by 1920. The values arrive one
    // by one, so a side may still be zero here.
    const int width = media.onItsSide ? media.unturnedHeight : media.unturnedWidth;
    const int height = media.onItsSide ? media.unturnedWidth : media.unturnedHeight;
    if (width == media.width && height == media.height) {
        return;
    }
    // Reckoned before the size is replaced, since it asks whether there was a picture until now. A
    // resized one must be drawn again even if no new frame follows.
    frameDue = frameDue || HasImage() || media.loading == Loading::Ready;
    media.width = width;
    media.height = height;
    if (!HasImage()) {
        return;
    }
    if (!target) {
        target.emplace();
    }
    if (!target->Resize(width, height)) {
        QVX_LOG_ERROR("Failed to create framebuffer for video!");
    }
}

void VideoPlayer::OnTime(double time)
{
    if (IsSettled() && !media.timeHeld) {
        media.shownTime = std::clamp(time, 0.0, media.duration);
        playhead.Put(media.shownTime, Rate());
    }
    if (media.loading == Loading::Ready) {
        // Tells the playhead's time, not the reported one: with 5.01 held and a frame reported at
        // 5.00, the event says 5.01.
        QVX_EventBus::Enqueue<TimeChangeEvent>(static_cast<float>(playhead.Base()), kind);
    }
}

void VideoPlayer::RenderFrame()
{
    // Polled first, so that it happens even when a frame is already due.
    frameDue = mpv.PollFrame() || frameDue;
    if (frameDue && HasImage()) {
        mpv.Render(*target);
        // A frame of a loaded file whose size is still unknown reaches neither branch, and stays
        // due until there is an image.
        frameDue = false;
    } else if (frameDue && !VideoLoaded()) {
        mpv.SkipFrame();
        frameDue = false;
    }
}
