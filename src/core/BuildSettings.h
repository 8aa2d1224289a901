#pragma once

/// What is fixed when the program is built; cmake/BuildSettings.cmake holds the values.
namespace BuildSettings {

extern const char* const version;
/// Tells builds of one version apart: the short source revision.
extern const char* const identifier;
extern const char* const releasePageUrl;
/// A tar archive with the ffmpeg program two folders deep.
extern const char* const ffmpegDownloadUrl;
/// That archive's SHA-256 digest, or the address of a list in sha256sum's format that holds it.
extern const char* const ffmpegChecksum;

} // namespace BuildSettings
