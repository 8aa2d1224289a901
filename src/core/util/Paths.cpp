#include "core/util/Paths.h"

#include "core/log/Logger.h"
#include "platform/ChildProcess.h"
#include "platform/Programs.h"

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

} // namespace

fs::path UserDataPath(const fs::path& relative)
{
    static const fs::path folder = FolderFromSdl(SDL_GetPrefPath("QVX", "QVX3_data"));
    return folder / relative;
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
