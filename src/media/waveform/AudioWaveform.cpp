/*
 * Keeps the loudness curve of the current media and draws it. `Refresh` prefers the project's
 * cache and otherwise starts a worker, whose result comes back as an event, so that the curve and
 * the cache are changed in `OnProcessingFinished` and not on the worker. `Draw` only queues the
 * picture; the callback reads slice, scale and color when ImGui renders.
 */
#include "media/waveform/AudioWaveform.h"

#include "core/log/Logger.h"
#include "core/state/StateManager.h"
#include "core/util/Paths.h"
#include "media/waveform/Loudness.h"
#include "media/waveform/WaveformState.h"
#include "platform/Thread.h"

namespace {

WaveformState& Cache()
{
    return QVX_ProjectStateHandle<WaveformState>::Register().Get();
}

} // namespace

AudioWaveform::AudioWaveform()
    : finishedSubscription(QVX_EventBus::Subscribe<WaveformProcessingFinishedEvent>(
          [this](const auto& event) { OnProcessingFinished(event); }))
{}

void AudioWaveform::Init()
{
    graphics.emplace();
}

void AudioWaveform::SetMedia(const std::filesystem::path& path)
{
    if (path != media) {
        // Assigning to a `jthread` requests a stop and joins, so this waits for the old worker to
        // end.
        worker = {};
        media = path;
    }
    ShowCached();
}

void AudioWaveform::Refresh()
{
    if (!HasMedia() || IsGenerating()) {
        return;
    }
    ShowCached();
    if (!samples.empty()) {
        return;
    }
    worker = Platform::StartThread(
        "QVX_GenWaveform", [ffmpeg = Util::FfmpegExecutablePath(), media = media,
                            flacFile = Util::UserDataPath("tmp") / "audio.flac"](const std::stop_token& stop) {
            auto curve = Loudness::FromMedia(ffmpeg, media, flacFile, stop);
            if (!stop.stop_requested()) {
                QVX_EventBus::Enqueue<WaveformProcessingFinishedEvent>(media, std::move(curve));
            }
        });
}

void AudioWaveform::OnProcessingFinished(const WaveformProcessingFinishedEvent& event)
{
    // A result queued before the media changed can still arrive, and must not be shown or cached
    // for the new one.
    if (event.media != media) {
        return;
    }
    // Joins the finished worker, after a failure too; until then `IsGenerating` stays true and
    // `Refresh` does nothing.
    worker = {};
    if (!event.samples) {
        return;
    }
    Show(*event.samples);
    Cache().Filename = media.string();
    Cache().Store(samples);
    QVX_LOG_INFO("Audio processing complete.");
}

void AudioWaveform::ShowCached()
{
    Show(HasMedia() && Cache().Filename == media.string() ? Cache().Get() : std::vector<float>());
}

void AudioWaveform::Show(std::vector<float> curve)
{
    samples = std::move(curve);
    enabled = !samples.empty();
    // The slice reuses texels by position alone, so without this reset it would keep peaks of the
    // former curve.
    slice = {};
}

void AudioWaveform::Draw(ImDrawList* drawList, const WaveformLane& lane)
{
    const bool showsAnything = lane.totalDuration > 1.f && lane.visibleTime > 0.f && lane.canvasSize.x >= 1.f;
    if (!graphics || !enabled || samples.empty() || !showsAnything) {
        return;
    }
    if (slice.Update(samples, lane)) {
        graphics->texture.SetRow(slice.Texels());
    }
    drawList->AddCallback(DrawCallback, this);
    // Needs no texture of its own, since the callback before it binds the row of texels.
    drawList->AddImage(nullptr, lane.canvasPos, lane.canvasPos + lane.canvasSize, {}, {slice.VisibleShare(), 1.f});
    drawList->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

void AudioWaveform::DrawCallback(const ImDrawList*, const ImDrawCmd* command)
{
    auto& waveform = *static_cast<AudioWaveform*>(command->UserCallbackData);
    auto& [texture, shader] = *waveform.graphics;
    shader.Use(texture, waveform.slice.SamplingOffset(), waveform.scale, waveform.color);
}
