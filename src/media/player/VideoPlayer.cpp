/*
 * Records each request in the player's own fields and passes it to libmpv without waiting. The
 * tickets kept for load, pause and speed let the handling of reports tell stale values from those
 * that follow the newest request. Whatever changes the rate sets its field first and then puts the
 * playhead anew, so that time runs on from where it was.
 */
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
    // Must come before the fields below are set, since it resets all of the media state. It also
    // leaves the player paused.
    CloseVideo();
    SetVolume(DefaultVolume);
    media.requestedPath = absolute;
    media.loadTicket = mpv.Command({"loadfile", absolute.string().c_str()});
    media.loading = Loading::Sent;
}

void VideoPlayer::CloseVideo()
{
    if (!media.path.empty()) {
        // The path is filled once the file has started, so a load that never got that far raises
        // no event.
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
    media.frameStart.reset();
    media.stepsWaiting = 0;
    playhead.Put(CurrentTime(), Rate());
    // Playback goes on until the request arrives, so only libmpv can tell at which frame it stopped.
    if (pause && (IsSettled() || media.seeking == Seeking::Locating)) {
        // A question already under way is asked again, as its answer may date from before the
        // pause. An unfinished seek asks by itself once playback restarts.
        Locate();
    }
}

void VideoPlayer::SetSpeed(float factor)
{
    constexpr float StepsPerUnit = 1000.f;
    // Rounded to the three decimals that the command carries: 1.23456 becomes 1.235. NaN passes
    // through the clamp and is caught below.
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

double VideoPlayer::CurrentTime() const
{
    // Between reports the clock can run past the end.
    return std::min(playhead.Time(), media.duration);
}

double VideoPlayer::Rate() const
{
    return !paused && IsSettled() ? speed : 0.0;
}
