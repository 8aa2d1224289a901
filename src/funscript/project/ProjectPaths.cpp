/*
 * Derives the names of a project's files from one another and searches folders for those that
 * belong together. Searches list the folder of the given script and compare stems and extensions,
 * while the naming functions only build paths and leave the disk alone. Paths from a project file
 * first have their separators and null characters replaced, and those of scripts then get the
 * script extension.
 */
#include "funscript/project/ProjectPaths.h"

#include "core/util/Paths.h"

#include <algorithm>
#include <array>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 10> MediaExtensions{
    ".mp4", ".mkv", ".webm", ".wmv", ".avi", ".m4v", ".mp3", ".ogg", ".flac", ".wav",
};

/// The later in this list, the earlier in a project.
constexpr std::array<std::string_view, 3> PreferredEndings{".twist.funscript", ".pitch.funscript", ".roll.funscript"};

/// The files beside `file`, itself included, by name.
std::vector<fs::path> FilesBeside(const fs::path& file)
{
    std::vector<fs::path> files = Util::ListFolder(file.parent_path());
    std::erase_if(files, [](const fs::path& entry) { return !Util::FileExists(entry); });
    return files;
}

} // namespace

bool ProjectPaths::IsMediaFile(const fs::path& path)
{
    return std::ranges::find(MediaExtensions, path.extension().string()) != MediaExtensions.end();
}

std::optional<fs::path> ProjectPaths::FindMedia(const fs::path& script)
{
    for (const fs::path& file : FilesBeside(script)) {
        if (file.stem() == script.stem() && IsMediaFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

fs::path ProjectPaths::ChannelScript(const fs::path& mainScript, std::string_view channel)
{
    fs::path path = mainScript;
    // Only the last extension is dropped, so "scene.funscript" becomes "scene", then "scene.roll",
    // then "scene.roll.funscript".
    path.replace_extension() += "." + Util::SafeFileName(channel);
    return path += ScriptExtension;
}

std::vector<fs::path> ProjectPaths::FindChannelScripts(const fs::path& mainScript)
{
    const std::string prefix = mainScript.stem().string() + ".";
    std::vector<fs::path> files = FilesBeside(mainScript);
    std::erase_if(files, [&](const fs::path& file) {
        const std::string stem = file.stem().string();
        // The dot in the prefix excludes the main script itself, whose stem is just "scene". A
        // stem equal to the prefix has an empty channel name.
        return file.extension() != ScriptExtension || !stem.starts_with(prefix) || stem == prefix;
    });

    // Each ending found moves to the back, and the reversal brings the last one moved to the
    // front. Pitch, roll, surge, twist becomes surge, twist, pitch, roll, and then roll, pitch,
    // twist, surge.
    for (const std::string_view ending : PreferredEndings) {
        const auto hasEnding = [ending](const fs::path& file) { return file.string().ends_with(ending); };
        if (const auto preferred = std::ranges::find_if(files, hasEnding); preferred != files.end()) {
            std::rotate(preferred, preferred + 1, files.end());
        }
    }
    std::ranges::reverse(files);
    return files;
}

fs::path ProjectPaths::NumberedScript(const fs::path& script, int number)
{
    fs::path path = script;
    path.replace_extension() += "-" + std::to_string(number);
    return path += ScriptExtension;
}

fs::path ProjectPaths::WithScriptExtension(fs::path path)
{
    // Appends rather than replaces: "scene.json" becomes "scene.json.funscript", which cannot
    // coincide with the original file.
    if (!path.empty() && !path.native().ends_with(ScriptExtension)) {
        path += ScriptExtension;
    }
    return path;
}

std::string ProjectPaths::FromStored(std::string path)
{
    std::ranges::replace(path, '\\', '/');
    // The operating system would take a null character for the end of the path.
    std::ranges::replace(path, '\0', '_');
    return path;
}

std::string ProjectPaths::ScriptFromStored(std::string path)
{
    return WithScriptExtension(FromStored(std::move(path))).string();
}
