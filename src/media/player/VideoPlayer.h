#pragma once

#include "media/gl/GlFramebuffer.h"
#include "media/player/FrameGrid.h"
#include "media/player/MpvClient.h"
#include "media/player/Playhead.h"
#include "media/player/VideoEvents.h"

#include <cstdint>
#include <filesystem>
#include <optional>

/// Plays one media file into a texture, and is the program's source of media time. Main thread only.
///
/// No call waits for libmpv, yet each takes effect on the queries at once: they tell what was asked for, and libmpv's
/// reports count only once it has caught up. The events follow those reports. A player whose `Init` has not succeeded
/// takes every call, and behaves like one without media, which lasts one second. Times are in seconds.
class VideoPlayer
{
public:
    static constexpr float MinSpeed = 0.05f;
    static constexpr float MaxSpeed = 3.f;
    static constexpr float DefaultVolume = 0.5f;

    // VideoPlayer.cpp: requests

    explicit VideoPlayer(VideoPlayerKind kind) : kind(kind) {}

    /// Needs libmpv loaded and a GL context current, both until the player is destroyed.
    [[nodiscard]] bool Init(bool hwDecoding);

    /// Opens a file in place of the current one, paused and at the default volume.
    void OpenVideo(const std::filesystem::path& file);
    void CloseVideo();

    void SetPaused(bool pause);
    void SetSpeed(float factor);
    void AddSpeed(float delta) { SetSpeed(speed + delta); }
    /// From 0 to 1.
    void SetVolume(float level);
    void CycleSubtitles();
    /// Has the frame written as a PNG that is named after the media and the time.
    void SaveFrameToImage(const std::filesystem::path& directory);

    /// While paused, exactly the time that was asked for or paused at; while playing, it moves smoothly.
    double CurrentTime() const;
    /// The current time as a fraction of the duration, without the movement between libmpv's reports.
    double CurrentPosition() const { return playhead.Base() / media.duration; }
    /// Where the frame on screen starts, as a fraction of the duration.
    double CurrentPlayerPosition() const { return media.shownTime / media.duration; }

    double Duration() const { return media.duration; }
    float Fps() const { return static_cast<float>(media.grid.Fps()); }
    float FrameTime() const { return static_cast<float>(media.grid.FrameTime()); }
    bool IsPaused() const { return paused; }
    float CurrentSpeed() const { return speed; }
    float Volume() const { return volume; }

    bool VideoLoaded() const { return media.loading >= Loading::Loaded; }
    /// Whether media is loaded and libmpv has caught up with every seek, so that the texture shows the current time.
    bool IsSettled() const { return media.loading == Loading::Ready && media.seeking == Seeking::Settled; }
    /// Absolute; empty without media.
    const std::filesystem::path& VideoPath() const { return media.path; }

    /// False without media, and for sound alone.
    bool HasImage() const { return media.width > 0 && media.height > 0; }
    /// The size of the picture as it is shown, which the texture has: a picture of other than square pixels, or one
    /// that is stored turned, is shown in its own shape.
    int VideoWidth() const { return media.width; }
    int VideoHeight() const { return media.height; }
    /// The picture, whose first row is its top; null unless there is an image.
    const GlTexture* FrameTexture() const { return HasImage() ? &target->Texture() : nullptr; }

    // VideoPlayerSeeking.cpp: finding a frame

    /// These show the frame that is on screen at the given time, which they keep within the media.
    void SetPositionExact(double time, bool pausesVideo = false);
    void SetPositionPercent(double fraction, bool pausesVideo = false);
    void SeekRelative(double seconds) { SetPositionExact(CurrentTime() + seconds); }

    /// These go to the start of a frame, and do nothing while playing. Where the rate varies, only libmpv knows where
    /// that is: the time is an estimate until the frame has come, and a step of several frames goes by the mean rate.
    void SeekFrames(int count);
    void NextFrame() { SeekFrames(1); }
    void PreviousFrame() { SeekFrames(-1); }

    // VideoPlayerReports.cpp: what libmpv answers

    /// Takes in libmpv's reports and renders its newest frame; once a frame.
    void Update();
    /// Tells libmpv that the window's buffers were swapped.
    void NotifySwap() { mpv.ReportSwap(); }

private:
    /// libmpv's events don't tell which request they belong to, but they come in order. So each stage of these two
    /// waits for one event, and whatever comes before it belongs to an earlier file or seek.
    enum class Loading
    {
        Closed,
        Sent,     ///< until the command's answer
        Accepted, ///< until a file is started
        Started,  ///< until it is loaded
        Loaded,   ///< until its first position is known
        Ready
    };
    enum class Seeking
    {
        Settled,
        Sent,     ///< until the command's answer
        Accepted, ///< until a seek begins
        Running,  ///< until playback restarts
        Locating  ///< until the answer to where that is
    };

    enum class Move
    {
        ToTime,
        Forward,
        Back
    };

    /// The frame that is being looked for. libmpv can show the first frame from a time on, or the one before the frame
    /// on screen, and only then tells where it starts.
    struct Search
    {
        Move move = Move::ToTime;
        StartWindow window;
        /// The time that libmpv was last sent to.
        double aim = 0.0;
        /// The start of the last frame that was left for the one before it.
        std::optional<double> steppedBackFrom;
        /// The seconds by which decoding begins early.
        int runUp = 0;
    };

    /// All that is forgotten with the file.
    struct Media
    {
        Loading loading = Loading::Closed;
        Seeking seeking = Seeking::Settled;
        MpvClient::Ticket loadTicket = MpvClient::NoTicket;
        MpvClient::Ticket seekTicket = MpvClient::NoTicket;
        std::filesystem::path requestedPath;
        std::filesystem::path path;
        double duration = 1.0;
        bool durationKnown = false;
        /// The size of the picture as it is shown.
        int width = 0;
        int height = 0;
        /// The same before the renderer turns it.
        int unturnedWidth = 0;
        int unturnedHeight = 0;
        bool onItsSide = false;
        FrameGrid grid;
        bool fpsFromContainer = false;
        /// The start of the frame on screen, or of the one on its way there.
        double shownTime = 0.0;
        /// That start as libmpv has told it; nothing while seeking or playing, or if it did not tell.
        std::optional<double> frameStart;
        double firstFrameStart = 0.0;
        /// The time is the one asked for or paused at, which reports don't change.
        bool timeHeld = false;
        std::optional<Search> search;
        /// A seek waits for the file to be ready, or for the answer to the last seek, so that a flood of them can't
        /// fill libmpv's queue.
        bool seekDeferred = false;
        /// Steps that can't be reckoned until the frame that they start from has come.
        int stepsWaiting = 0;
        /// From the last frame on, the position that libmpv reports is that of the sound. These two give it away.
        std::optional<double> soundTime;
        bool atEnd = false;
    };

    double Rate() const;

    bool IsOffGrid() const { return HasImage() && !media.grid.IsRegular(); }
    double TimeAfterSteps(int count) const;
    void SeekToTime(double time);
    void Seek(double time, const Search& search);
    void SendSeek();
    void Locate();
    void OnLocated(const double* time);
    void OnReady(double time);
    bool IsFrameStart(double time) const;
    /// Takes this frame, or sends libmpv on to a better one.
    void OnFrameFound(double start);
    [[nodiscard]] bool TryFrameBefore(double start);
    bool HasFrameBefore(double start) const;

    void Handle(const mpv_event& event);
    void OnAnswer(const mpv_event& event);
    void OnFileStarted();
    void OnFileLoaded();
    void OnProperty(const mpv_event& event);
    void OnPlayerProperty(MpvProperty property, const void* value);
    void OnMediaProperty(MpvProperty property, const void* value);
    void OnDuration(double duration);
    void OnSize();
    void OnTime(double time);
    void RenderFrame();

    VideoPlayerKind kind;
    Media media;
    Playhead playhead;
    bool paused = false;
    float speed = 1.f;
    float volume = DefaultVolume;
    /// The newest requests that are not answered yet.
    MpvClient::Ticket pauseTicket = MpvClient::NoTicket;
    MpvClient::Ticket speedTicket = MpvClient::NoTicket;
    bool frameDue = false;

    std::optional<GlFramebuffer> target;
    MpvClient mpv;
};
