#pragma once

#include "media/controls/ChapterStrip.h"
#include "media/controls/SeekBar.h"
#include "media/controls/SeekPreview.h"
#include "media/heatmap/FunscriptHeatmap.h"

#include <chrono>

/// The two windows under the video: the transport buttons with the volume, and the time with the speed, the seek bar
/// and the chapters. It needs a current GL context all its life.
class PlayerControls
{
public:
    PlayerControls(VideoPlayer& player, ProjectLookup project, bool hwDecoding);

    /// Once a frame, after the main player's update.
    void UpdatePreview() { preview.Update(); }

    void DrawControls();
    void DrawTimeline();

    FunscriptHeatmap& Heatmap() { return heatmap; }

    /// The heatmap with the chapter strip under it. The width and the sum of the heights are each brought into
    /// 32..`OffscreenUi::MaxSize`; the bitmap has no pixels on failure.
    Bitmap RenderHeatmapToBitmapWithChapters(int width, int height, int chapterHeight);

private:
    void KeepMuted();
    void DrawTransport();
    void DrawVolume();
    void MeasureSpeed();
    void DrawTimeAndSpeed();
    void DrawSeekBar();

    VideoPlayer& player;
    FunscriptHeatmap heatmap;
    SeekPreview preview;
    SeekBar seekBar{heatmap, preview};
    ChapterStrip chapterStrip;

    bool mute = false;
    float volumeBeforeMute = 0.f;
    /// The player was playing when the seek bar paused it.
    bool resumeAfterSeek = false;

    /// The media seconds that playback really covered between the last two measurements.
    double actualSpeed = 0.0;
    double measuredPosition = 0.0;
    std::chrono::steady_clock::time_point measuredAt;
};
