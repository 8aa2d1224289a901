#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

/// Makes the loudness curve of a sound: the mean amplitude of every 300 frames, scaled so that the greatest is 1.
/// These run on any thread.
namespace Loudness {

/// Fills the start of a buffer with the next bytes of a stream and gives their number; 0 ends the stream.
using ByteSource = std::function<size_t(std::span<uint8_t>)>;

/// The curve of a mono FLAC stream of any sample size. Nothing when it is no such stream, or a damaged one.
[[nodiscard]] std::optional<std::vector<float>> FromFlac(const ByteSource& source);

/// The curve of a media file, whose sound ffmpeg extracts into `flacFile`. Nothing after a failure, which is logged,
/// or a stop request, which takes effect at once.
[[nodiscard]] std::optional<std::vector<float>> FromMedia(const std::filesystem::path& ffmpeg,
                                                          const std::filesystem::path& media,
                                                          const std::filesystem::path& flacFile,
                                                          const std::stop_token& stop);

} // namespace Loudness
