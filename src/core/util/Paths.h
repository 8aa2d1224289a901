#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Util {

/// Why the preference folder, which SDL finds or makes on first use, can't be used; nothing if it can. Without it the
/// program has nowhere to keep its settings, its log and its extensions, and must not start.
[[nodiscard]] std::optional<std::string> PreferenceFolderFailure();

/// A path inside the preference folder; without an argument, that folder. Empty if there is no such folder.
std::filesystem::path UserDataPath(const std::filesystem::path& relative = {});

/// A path inside the folder "data" beside the program.
std::filesystem::path DataPath(const std::filesystem::path& relative);

/// The ffmpeg of the preference folder, or else the one on PATH. With neither, where the former would be.
std::filesystem::path FfmpegExecutablePath();

std::string FilenameWithoutExtension(const std::filesystem::path& path);

/// A name from outside, with '_' for each separator and zero byte, so that as a piece of a file name it can neither
/// lead into another folder nor cut the rest off.
std::string SafeFileName(std::string_view name);

/// Whether anything is there, a file or a folder.
[[nodiscard]] bool PathExists(const std::filesystem::path& path);

/// Whether something other than a folder is there.
[[nodiscard]] bool FileExists(const std::filesystem::path& path);

/// Creates a folder and its parents unless they exist. Logs a failure.
bool CreateDirectories(const std::filesystem::path& folder);

/// The entries of a folder as paths that begin with it, sorted by name; none when it can't be read.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);

} // namespace Util
