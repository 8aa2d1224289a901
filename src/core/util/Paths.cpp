#include "core/util/Paths.h"

#include "core/log/Logger.h"
#include "core/util/Format.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Programs.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace Util {
namespace {

/// Takes over a folder name from SDL, which gives null when it can't tell; the working folder then stands in.
fs::path FolderFromSdl(char* name)
{
    const std::unique_ptr<char, decltype(&SDL_free)> owner(name, SDL_free);
    return name ? name : "./";
}

/// Either a folder that can be used, or why there is none.
struct PreferenceFolder
{
    fs::path path;
    std::string failure;
};

/// SDL makes the folder, and its error names the part that it couldn't make.
PreferenceFolder FindPreferenceFolder()
{
    const std::unique_ptr<char, decltype(&SDL_free)> name(SDL_GetPrefPath("QVX", "QVX3_data"), SDL_free);
    if (!name) {
        return {.failure = Format("Failed to make the preference folder: %s", SDL_GetError())};
    }
    const fs::path folder = name.get();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return {.failure = Format("Failed to use the preference folder \"%s\": it is not a folder.", folder.c_str())};
    }
    // Such as another user's: the editor would run for hours without a log, a backup or saved settings.
    if (const std::error_code refusal = Platform::CheckWritableFolder(folder)) {
        return {.failure = Format("Failed to use the preference folder \"%s\": %s.", folder.c_str(),
                                  refusal.message().c_str())};
    }
    return {.path = folder};
}

const PreferenceFolder& ThePreferenceFolder()
{
    static const PreferenceFolder folder = FindPreferenceFolder();
    return folder;
}

} // namespace

std::optional<std::string> PreferenceFolderFailure()
{
    const std::string& failure = ThePreferenceFolder().failure;
    return failure.empty() ? std::nullopt : std::optional(failure);
}

fs::path UserDataPath(const fs::path& relative)
{
    const fs::path& folder = ThePreferenceFolder().path;
    // Joined to nothing, the path would lead into the working folder.
    return folder.empty() ? fs::path() : folder / relative;
}

fs::path DataPath(const fs::path& relative)
{
    return FolderFromSdl(SDL_GetBasePath()) / "data" / relative;
}

fs::path FfmpegExecutablePath()
{
    const fs::path own = UserDataPath(Platform::FfmpegProgramName);
    return FileExists(own) ? own : Platform::FindProgram(Platform::FfmpegProgramName).value_or(own);
}

std::string FilenameWithoutExtension(const fs::path& path)
{
    return path.stem().string();
}

std::string SafeFileName(std::string_view name)
{
    std::string safe(name);
    std::ranges::replace_if(
        safe, [](char byte) { return byte == '/' || byte == '\\' || byte == '\0'; }, '_');
    return safe;
}

bool PathExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool FileExists(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

bool CreateDirectories(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        QVX_LOG_ERROR("Failed to create directory: %s", error.message().c_str());
    }
    return !error;
}

std::vector<fs::path> ListFolder(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.push_back(entry->path());
    }
    std::ranges::sort(entries);
    return entries;
}

} // namespace Util
