#pragma once

/// What this system calls the libraries and programs that the editor uses.
namespace Platform {

constexpr const char* MpvLibraryName = "libmpv.so.2";
constexpr const char* FfmpegProgramName = "ffmpeg";
constexpr const char* TarProgramName = "tar";

} // namespace Platform
