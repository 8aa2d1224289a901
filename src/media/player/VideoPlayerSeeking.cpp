#include "core/util/Format.h"
#include "media/player/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// An exact seek of libmpv shows the first frame that starts at most this long before the time asked for.
constexpr double SeekLeeway = 0.005;
/// Times that lie nearer together are those of one frame. It is more than a sample of sound lasts.
constexpr double SameTime = 0.0005;

/// Bounds how far before a frame decoding may begin in search of the one before it.
constexpr int MaxRunUp = 64;

/// The seconds by which decoding has to begin early. AVI and its like know only when a frame is decoded, not when it is
/// shown, so that a seek would pass the frames just before a key frame.
int LeastRunUp(const std::filesystem::path& file)
{
    constexpr const char* WellIndexed[] = {".mp4", ".m4v", ".mov", ".mkv", ".webm"};
    return std::ranges::count(WellIndexed, file.extension().string()) > 0 ? 0 : 1;
}

} // namespace

void VideoPlayer::SetPositionExact(double time, bool pausesVideo)
{
    if (std::isnan(time)) {
        return;
    }
    if (pausesVideo) {
        SetPaused(true);
    }
    media.stepsWaiting = 0;
    SeekToTime(time);
}

void VideoPlayer::SetPositionPercent(double fraction, bool pausesVideo)
{
    SetPositionExact(fraction * media.duration, pausesVideo);
}

void VideoPlayer::SeekFrames(int count)
{
    if (!paused || count == 0) {
        return;
    }
    if (IsOffGrid() && !IsSettled()) {
        media.stepsWaiting += count;
        return;
    }

    const double time = std::clamp(TimeAfterSteps(count), 0.0, media.duration);
    const double halfFrame = media.grid.FrameTime() / 2.0;
    Search search = {.move = count > 0 ? Move::Forward : Move::Back,
                     .window = {time - halfFrame, time + halfFrame, !IsOffGrid()}};
    const std::optional<double> start = media.frameStart;
    if (start && count == 1) {
        search.window.earliest = *start + SameTime;
    } else if (start && count == -1 && IsOffGrid() && HasFrameBefore(*start)) {
        search.window.latest = *start - SameTime;
        search.steppedBackFrom = start;
    }
    Seek(time, search);
}

double VideoPlayer::TimeAfterSteps(int count) const
{
    // The time and the frame shown lie apart where a video has a gap, or begins after its sound. Starting from the one
    // that lies further along keeps a step from coming back to where it began.
    const FrameGrid& grid = media.grid;
    if (IsOffGrid()) {
        const double from =
            count < 0 ? std::min(media.shownTime, CurrentTime()) : std::max(media.shownTime, CurrentTime());
        return from + count * grid.FrameTime();
    }
    const int64_t shown = grid.NearestFrame(media.shownTime);
    const int64_t asked = grid.FrameAt(CurrentTime());
    const int64_t from = count < 0 ? std::min(shown, asked) : std::max(shown, asked);
    return grid.StartOf(std::max(grid.FrameAt(0.0), std::min(from + count, grid.LastFrame(media.duration))));
}

void VideoPlayer::SeekToTime(double time)
{
    time = std::clamp(time, 0.0, media.duration);
    Seek(time, {.window = media.grid.WindowAt(time, media.duration)});
}

void VideoPlayer::Seek(double time, const Search& search)
{
    const FrameGrid& grid = media.grid;
    playhead.Put(time);
    media.shownTime = IsOffGrid() ? time : grid.StartOf(std::min(grid.FrameAt(time), grid.LastFrame(media.duration)));
    media.frameStart.reset();
    media.timeHeld = paused;
    media.search = search;
    SendSeek();
}

void VideoPlayer::SendSeek()
{
    media.seekDeferred = media.loading != Loading::Ready || media.seeking == Seeking::Sent;
    if (media.seekDeferred) {
        return;
    }
    Search& search = *media.search;
    const int runUp = std::max(search.runUp, LeastRunUp(media.path));
    mpv.Command({"set", "hr-seek-demuxer-offset", std::to_string(runUp).c_str()});
    if (search.steppedBackFrom) {
        search.aim = *search.steppedBackFrom;
        media.seekTicket = mpv.Command({"frame-back-step"});
    } else {
        search.aim = HasImage() ? std::max(0.0, search.window.earliest + SeekLeeway) : playhead.Base();
        media.seekTicket = mpv.Command({"seek", Util::Format("%.6f", search.aim).c_str(), "absolute+exact"});
    }
    media.seeking = Seeking::Sent;
}

void VideoPlayer::Locate()
{
    media.soundTime.reset();
    mpv.Request(MpvProperty::SoundTime);
    mpv.Request(MpvProperty::AtEnd);
    media.seekTicket = mpv.Request(MpvProperty::Time);
    media.seeking = Seeking::Locating;
}

void VideoPlayer::OnLocated(const double* time)
{
    media.seeking = Seeking::Settled;
    if (std::exchange(media.loading, Loading::Ready) != Loading::Ready) {
        OnReady(time ? *time : 0.0);
        return;
    }
    if (time && paused && IsFrameStart(*time)) {
        OnFrameFound(*time);
        if (!IsSettled()) {
            return;
        }
    }
    OnTime(media.frameStart ? media.shownTime : time ? *time : playhead.Base());
    media.timeHeld = paused;
    media.search.reset();
    SeekFrames(std::exchange(media.stepsWaiting, 0));
}

void VideoPlayer::OnReady(double time)
{
    media.firstFrameStart = std::max(0.0, time);
    // A video that was cut without re-encoding opens on a frame from before its beginning, so even that takes a seek.
    SeekToTime(media.seekDeferred ? playhead.Base() : time);
}

bool VideoPlayer::IsFrameStart(double time) const
{
    // The sound follows a seek to the frame that was found. Only where none was does it stay at the time asked for.
    const bool ofSound = time == media.soundTime && (!media.search || std::abs(time - media.search->aim) < SameTime);
    return HasImage() && !media.atEnd && !ofSound;
}

void VideoPlayer::OnFrameFound(double start)
{
    FrameGrid& grid = media.grid;
    grid.NoteFrameStart(start);
    if (media.search && media.timeHeld) {
        const Search& search = *media.search;
        const bool late = start > search.window.latest;
        if (late && search.window.onGrid && search.aim > 0.0 && HasFrameBefore(start)) {
            grid.NoteMissingFrame();
        }
        if (search.move == Move::ToTime && search.window.onGrid && !grid.IsRegular()) {
            SeekToTime(playhead.Base());
            return;
        }
        if (late && search.move != Move::Forward && TryFrameBefore(start)) {
            return;
        }
        // A step takes the time of the frame that it has reached. Beyond the first or the last, it keeps its own.
        const bool reached = search.move == Move::Forward ? start >= search.window.earliest : !late;
        media.timeHeld = search.move == Move::ToTime || !reached;
    }
    media.frameStart = start;
    // Without the container's rounding, so that a frame has one time however it was reached.
    media.shownTime = grid.IsRegular() ? grid.StartOf(grid.NearestFrame(start)) : start;
}

bool VideoPlayer::TryFrameBefore(double start)
{
    Search& search = *media.search;
    if (search.steppedBackFrom && start >= *search.steppedBackFrom) {
        // After a long gap, a key frame is filed under a time well before its own.
        search.runUp = std::max(1, search.runUp) * 2;
    }
    if (!HasFrameBefore(start) || search.runUp > MaxRunUp) {
        return false;
    }
    search.steppedBackFrom = start;
    SendSeek();
    return true;
}

bool VideoPlayer::HasFrameBefore(double start) const
{
    return start > media.firstFrameStart + SameTime;
}
