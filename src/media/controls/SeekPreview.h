#pragma once

#include "core/events/Subscription.h"
#include "media/player/VideoPlayer.h"

#include <chrono>
#include <filesystem>

/// A second, muted player that has the main player's media open, and plays it where the mouse is on the seek bar.
class SeekPreview
{
public:
    SeekPreview(const VideoPlayer& mainPlayer, bool hwDecoding);

    /// Once a frame, after the main player's.
    void Update();

    /// A tooltip for this fraction of the media.
    void Show(double position);
    void Pause() { player.SetPaused(true); }

private:
    void Open();

    const VideoPlayer& mainPlayer;
    bool hwDecoding;
    VideoPlayer player{VideoPlayerKind::Preview};
    /// Media to open as soon as that can't delay the main player's first frame.
    std::filesystem::path pendingPath;
    std::chrono::steady_clock::time_point lastMove;
    QVX_Subscription loadedSubscription;
    QVX_Subscription closedSubscription;
};
