#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A new, empty folder that is removed with all it holds.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

    /// Creates a file and the folders above it, and gives its full path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view content = {}) const;
    std::string Read(const std::filesystem::path& name) const;

private:
    std::filesystem::path path;
};

/// A file's content; empty when it can't be read.
std::string ReadText(const std::filesystem::path& path);

/// Creates a file and the folders above it.
void WriteText(const std::filesystem::path& path, std::string_view content);

/// A path inside the source tree.
std::filesystem::path SourcePath(const std::filesystem::path& relative);
