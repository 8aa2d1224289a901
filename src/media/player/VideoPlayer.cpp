#include "media/player/VideoPlayer.h"

#include "core/events/EventBus.h"
#include "core/log/Logger.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"

#include <algorithm>
#include <cmath>

namespace {

/// libmpv reads "-", "~/x" or "name://x" as something other than that file, but never a path from the root.
std::filesystem::path UnmistakablePath(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored);
}

} // namespace

bool VideoPlayer::Init(bool hwDecoding)
{
    return mpv.Init({.hwDecoding = hwDecoding, .sound = kind == VideoPlayerKind::Main});
}

void VideoPlayer::OpenVideo(const std::filesystem::path& file)
{
    QVX_LOG_INFO("Opening video: \"%s\"", file.string().c_str());
    // `file` may be this player's own path, which closing clears.
    const std::filesystem::path absolute = UnmistakablePath(file);
    CloseVideo();
    SetVolume(DefaultVolume);
    media.requestedPath = absolute;
    media.loadTicket = mpv.Command({"loadfile", absolute.string().c_str()});
    media.loading = Loading::Sent;
}

void VideoPlayer::CloseVideo()
{
    if (!media.path.empty()) {
        QVX_EventBus::Enqueue<VideoClosedEvent>(kind);
    }
    media = {};
    playhead.Put(0.0);
    mpv.Command({"stop"});
    SetPaused(true);
}

void VideoPlayer::SetPaused(bool pause)
{
    if (pause == paused) {
        return;
    }
    paused = pause;
    pauseTicket = mpv.SetPaused(pause);
    media.timeHeld = false;
    playhead.Put(CurrentTime(), Rate());
    // Playback goes on until the request arrives, so only libmpv can tell at which frame it stopped.
    if (pause && (IsSettled() || media.seeking == Seeking::Locating)) {
        Locate();
    }
}

void VideoPlayer::SetSpeed(float factor)
{
    constexpr float StepsPerUnit = 1000.f;
    factor = std::round(std::clamp(factor, MinSpeed, MaxSpeed) * StepsPerUnit) / StepsPerUnit;
    if (std::isnan(factor) || factor == speed) {
        return;
    }
    speed = factor;
    speedTicket = mpv.Command({"set", "speed", Util::Format("%.3f", speed).c_str()});
    playhead.Put(CurrentTime(), Rate());
}

void VideoPlayer::SetVolume(float level)
{
    volume = level;
    mpv.Command({"set", "volume", Util::Format("%.2f", volume * 100.f).c_str()});
}

void VideoPlayer::CycleSubtitles()
{
    mpv.Command({"cycle", "sub"});
}

void VideoPlayer::SaveFrameToImage(const std::filesystem::path& directory)
{
    std::string time = Util::FormatClockTime(static_cast<float>(CurrentTime()));
    std::ranges::replace(time, ':', '_');
    const std::string name = Util::FilenameWithoutExtension(media.path) + "_" + time + ".png";
    if (Util::CreateDirectories(directory)) {
        mpv.Command({"screenshot-to-file", UnmistakablePath(directory / name).string().c_str()});
    }
}

void VideoPlayer::SetPositionExact(double time, bool pausesVideo)
{
    if (std::isnan(time)) {
        return;
    }
    if (pausesVideo) {
        SetPaused(true);
    }
    playhead.Put(std::clamp(time, 0.0, media.duration));
    media.timeHeld = paused;
    SendSeek();
}

void VideoPlayer::SetPositionPercent(double fraction, bool pausesVideo)
{
    SetPositionExact(fraction * media.duration, pausesVideo);
}

void VideoPlayer::SeekFrames(int count)
{
    if (!paused) {
        return;
    }
    // The two differ where a video has a gap, or begins after its sound. Starting from the one that lies further along
    // keeps a step from coming back to where it began.
    const FrameGrid& grid = media.grid;
    const int64_t shown = grid.NearestFrame(media.shownTime);
    const int64_t asked = grid.FrameAt(CurrentTime());
    const int64_t from = count < 0 ? std::min(shown, asked) : std::max(shown, asked);
    const int64_t first = grid.FrameAt(0.0);
    SetPositionExact(grid.StartOf(std::max(first, std::min(from + count, grid.LastFrame(media.duration)))));
}

double VideoPlayer::CurrentTime() const
{
    return std::min(playhead.Time(), media.duration);
}

void VideoPlayer::SendSeek()
{
    const FrameGrid& grid = media.grid;
    const double time = playhead.Base();
    media.shownTime = grid.StartOf(std::min(grid.FrameAt(time), grid.LastFrame(media.duration)));
    media.seekDeferred = media.loading != Loading::Ready || media.seeking == Seeking::Sent;
    if (media.seekDeferred) {
        return;
    }
    const double aim = HasImage() ? grid.SeekTarget(time, media.duration) : time;
    media.seekTicket = mpv.Command({"seek", Util::Format("%.6f", aim).c_str(), "absolute+exact"});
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

double VideoPlayer::Rate() const
{
    return !paused && IsSettled() ? speed : 0.0;
}
