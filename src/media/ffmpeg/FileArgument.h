#pragma once

#include <filesystem>
#include <string>

/// A path as an argument that ffmpeg and tar can only take for a file. A relative one might read as an option
/// ("-y.mp4"), a protocol ("concat:a.mp4") or a host.
inline std::string FileArgument(const std::filesystem::path& path)
{
    return (path.is_absolute() ? path : "." / path).string();
}
