#pragma once

#include "core/events/EventBus.h"
#include "media/waveform/WaveformShader.h"
#include "media/waveform/WaveformSlice.h"

#include <array>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

/// The end of an attempt to generate a waveform.
struct WaveformProcessingFinishedEvent : QVX_Event<WaveformProcessingFinishedEvent>
{
    WaveformProcessingFinishedEvent(std::filesystem::path media, std::optional<std::vector<float>> samples)
        : media(std::move(media)), samples(std::move(samples))
    {}

    std::filesystem::path media;
    std::optional<std::vector<float>> samples; ///< Nothing after a failure.
};

/// The loudness curve of the open media: generated on request, cached in the project, and drawn into the timeline's
/// lanes. Main thread only. Destroying it abandons a generation at once.
class AudioWaveform
{
public:
    static constexpr float MinScale = 0.01f;
    static constexpr float MaxScale = 10.f;

    AudioWaveform();

    /// Creates what `Draw` needs. From here on the object needs a current GL context; before, it does all but draw.
    void Init();

    /// Shows the project's cached curve if it belongs to this media, and otherwise none. An empty path is no media.
    /// A generation for other media is abandoned.
    void SetMedia(const std::filesystem::path& path);
    bool HasMedia() const { return !media.empty(); }

    /// Shows the cached curve, or else generates one in the background, to be shown and cached when it is ready.
    /// Does nothing without media or while generating.
    void Refresh();
    bool IsGenerating() const { return worker.joinable(); }

    /// From 0 to 1, spread evenly over the media's duration.
    const std::vector<float>& Samples() const { return samples; }

    /// Draws nothing unless it is enabled, has samples, and the media lasts more than a second.
    /// The lanes of one frame must agree in their width and their times.
    void Draw(ImDrawList* drawList, const WaveformLane& lane);

    bool enabled = false;
    float scale = 1.f;
    std::array<float, 3> color = {227.f / 255.f, 66.f / 255.f, 52.f / 255.f};

private:
    struct Graphics
    {
        GlTexture texture;
        WaveformShader shader;
    };

    static void DrawCallback(const ImDrawList*, const ImDrawCmd* command);

    void Show(std::vector<float> curve);
    void ShowCached();
    void OnProcessingFinished(const WaveformProcessingFinishedEvent& event);

    std::filesystem::path media;
    std::vector<float> samples;
    WaveformSlice slice;
    std::optional<Graphics> graphics;
    QVX_Subscription finishedSubscription;
    std::jthread worker;
};
