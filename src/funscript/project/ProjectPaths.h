#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How the files of a project are named and found. Names are compared byte for byte, so case matters.
namespace ProjectPaths {

inline constexpr std::string_view ProjectExtension = ".qvxp";
inline constexpr std::string_view ScriptExtension = ".funscript";

/// Whether the extension is one of the supported video or audio types.
bool IsMediaFile(const std::filesystem::path& path);
/// The media file in the script's folder that has the script's stem.
std::optional<std::filesystem::path> FindMedia(const std::filesystem::path& script);

/// "scene.roll.funscript" for "scene.funscript" and "roll". No channel name can lead into another folder.
std::filesystem::path ChannelScript(const std::filesystem::path& mainScript, std::string_view channel);
/// The existing files named like a `ChannelScript` of the script: roll, pitch and twist first.
std::vector<std::filesystem::path> FindChannelScripts(const std::filesystem::path& mainScript);

/// "scene.roll-2.funscript" for "scene.roll.funscript" and 2.
std::filesystem::path NumberedScript(const std::filesystem::path& script, int number);

/// The path with ".funscript" appended unless it ends so already. Every path a script is given goes through this, so
/// that its file stays the same when the project is opened again. An empty path stays empty.
std::filesystem::path WithScriptExtension(std::filesystem::path path);

/// A relative path from a project file, which may have been written on Windows, in the form used here.
std::string FromStored(std::string path);
/// `FromStored` and `WithScriptExtension` for a script, so that a project file cannot aim an export at any other kind
/// of file.
std::string ScriptFromStored(std::string path);

} // namespace ProjectPaths
