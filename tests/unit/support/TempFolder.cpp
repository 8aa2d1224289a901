/*
 * Makes a uniquely named folder under the system's temporary directory, deletes it at destruction,
 * and reads and writes whole files in binary mode.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
    std::string name = fs::temp_directory_path() / "quorvex-test-XXXXXX";
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    path = fs::canonical(name);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path, ignored);
}

fs::path TempFolder::Write(const fs::path& name, std::string_view content) const
{
    WriteText(path / name, content);
    return path / name;
}

std::string TempFolder::Read(const fs::path& name) const
{
    return ReadText(path / name);
}

std::string ReadText(const fs::path& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void WriteText(const fs::path& path, std::string_view content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

fs::path SourcePath(const fs::path& relative)
{
    return fs::path(QVX_SOURCE_DIR) / relative;
}
