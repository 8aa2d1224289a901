/*
 * Compares `ffmpeg` merely extracting mono audio with the whole way from media to a stored
 * waveform, both on the same ten minutes of generated noise.
 */
#include "core/util/Paths.h"
#include "media/waveform/Loudness.h"
#include "media/waveform/WaveformState.h"
#include "platform/ChildProcess.h"

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;

namespace {

bool RunFfmpeg(std::vector<std::string> arguments)
{
    // `-y` overwrites the output of an earlier run, where `ffmpeg` would otherwise ask or give up.
    arguments.insert(arguments.begin(), {"ffmpeg", "-y", "-loglevel", "quiet"});
    auto process = Platform::ChildProcess::Start(arguments);
    return process && process->Wait() == 0;
}

fs::path TenMinutesOfAudio()
{
    const fs::path file = Util::UserDataPath("noise.m4a");
    // The noise is kept between runs, and made outside the timed loops.
    if (!Util::FileExists(file)) {
        RunFfmpeg({"-f", "lavfi", "-i", "anoisesrc=color=pink:duration=600", "-ac", "2", "-aac_coder", "fast", file});
    }
    return file;
}

void FfmpegAlone(benchmark::State& state)
{
    const fs::path media = TenMinutesOfAudio();
    for (auto _ : state) {
        if (!RunFfmpeg({"-i", media, "-vn", "-ac", "1", Util::UserDataPath("audio.flac")})) {
            state.SkipWithError("ffmpeg failed");
        }
    }
}

void Waveform(benchmark::State& state)
{
    const fs::path media = TenMinutesOfAudio();
    for (auto _ : state) {
        WaveformState().Store(Loudness::FromMedia("ffmpeg", media, Util::UserDataPath("audio.flac"), {}).value());
    }
}

// Fixed at one pass, or the library would choose the number itself.
BENCHMARK(FfmpegAlone)->Iterations(1);
BENCHMARK(Waveform)->Iterations(1);

} // namespace
