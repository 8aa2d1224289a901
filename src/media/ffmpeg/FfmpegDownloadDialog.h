#pragma once

#include "core/BuildSettings.h"
#include "media/ffmpeg/FfmpegArchive.h"

#include <atomic>
#include <thread>

/// Offers to download ffmpeg into the preference folder. Main thread only; destroying it abandons its work at once.
class FfmpegDownloadDialog
{
public:
    explicit FfmpegDownloadDialog(FfmpegArchive::Source source = {BuildSettings::ffmpegDownloadUrl,
                                                                  BuildSettings::ffmpegChecksum});

    /// An archive that an earlier run downloaded but did not extract is extracted without asking.
    void OpenIfFfmpegIsMissing();
    bool IsOpen() const { return phase != Phase::Closed; }

    /// Once a frame.
    void Show();

private:
    enum class Phase
    {
        Closed,
        Asking,
        Working,
        DownloadFailed,
        ExtractFailed,
        Done,
    };

    void DrawContent(Phase shown);
    void Close(const char* alertTitle, const std::string& alertText);
    void StartWorker();
    Phase Install(const std::stop_token& stop);

    const FfmpegArchive::Source source;
    std::filesystem::path archive;
    std::atomic<Phase> phase = Phase::Closed; ///< The worker's to change while it is `Working`.
    std::atomic<float> progress = 0.f;
    std::jthread worker;
};
