#pragma once

#include "platform/Download.h"

#include <filesystem>
#include <stop_token>
#include <string>

/// The two steps of getting ffmpeg. They run on any thread, end at once on a stop request, and log a failure.
namespace FfmpegArchive {

struct Source
{
    std::string url;      ///< Of a tar archive with the program two folders deep.
    std::string checksum; ///< Its SHA-256 digest, or the address of a list in sha256sum's format that holds it.
};

/// Nothing is written unless all of the archive has arrived and matches its checksum.
[[nodiscard]] bool Fetch(const Source& source, const std::filesystem::path& archive, const std::stop_token& stop,
                         const Platform::DownloadStatusCallback& onProgress);

/// Puts the program beside the archive, whole or not at all.
[[nodiscard]] bool Extract(const std::filesystem::path& archive, const std::stop_token& stop);

} // namespace FfmpegArchive
