#include "platform/FileDescriptor.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace Platform {
namespace {

constexpr int MaxLinkHops = 40;
constexpr off_t MaxReadSize = 1 << 30;
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 0777;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code RequireRegularFile(const struct stat& status)
{
    if (S_ISREG(status.st_mode)) {
        return {};
    }
    return std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
}

/// Unlike a canonical path, this also finds where a dangling link leads.
fs::path FollowLinks(fs::path path)
{
    std::error_code notALink;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const fs::path target = fs::read_symlink(path, notALink);
        if (notALink) {
            break;
        }
        path = path.parent_path() / target;
    }
    return path;
}

/// The name is not made from the target's, which may already be as long as a name can be.
FileDescriptor CreateTemporaryFile(const fs::path& folder, fs::path& path)
{
    static std::atomic<unsigned> serial;
    int number = -1;
    do {
        path = folder / (".qvx-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp");
        number = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    } while (number < 0 && errno == EEXIST);
    return FileDescriptor(number);
}

bool WriteAll(const FileDescriptor& file, std::span<const uint8_t> content)
{
    while (!content.empty()) {
        const ssize_t written = write(file.Get(), content.data(), content.size());
        if (written >= 0) {
            content = content.subspan(static_cast<size_t>(written));
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

/// Makes a rename last. A folder that can't be opened for reading, or a file system that can't sync one, is no failure.
std::error_code SyncFolder(const fs::path& path)
{
    const FileDescriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder && fsync(folder.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return LastError();
    }
    return {};
}

/// Whether the target may be replaced. `old` stays as it is when there is no such file yet.
std::error_code CheckTarget(const fs::path& target, struct stat& old)
{
    if (stat(target.c_str(), &old) != 0) {
        return errno == ENOENT && target.has_filename() ? std::error_code() : LastError();
    }
    if (const std::error_code error = RequireRegularFile(old)) {
        return error;
    }
    return access(target.c_str(), W_OK) == 0 ? std::error_code() : LastError();
}

} // namespace

std::vector<uint8_t> ReadFile(const fs::path& path, std::error_code& error)
{
    // Without O_NONBLOCK, opening a named pipe would wait for its writer.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status = {};
    error = file && fstat(file.Get(), &status) == 0 ? RequireRegularFile(status) : LastError();
    if (!error && status.st_size > MaxReadSize) {
        error = std::make_error_code(std::errc::file_too_large);
    }
    if (error) {
        return {};
    }

    std::vector<uint8_t> content(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t count = read(file.Get(), content.data() + filled, content.size() - filled);
        if (count > 0) {
            filled += static_cast<size_t>(count);
        } else if (count == 0) {
            content.resize(filled);
        } else if (errno != EINTR) {
            error = LastError();
            return {};
        }
    }
    return content;
}

std::error_code WriteFileSafely(const fs::path& path, std::span<const uint8_t> content)
{
    const fs::path target = FollowLinks(path);
    struct stat old = {};
    if (const std::error_code error = CheckTarget(target, old)) {
        return error;
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    fs::path temporary;
    FileDescriptor file = CreateTemporaryFile(folder, temporary);
    if (!file) {
        return LastError();
    }
    if (S_ISREG(old.st_mode)) {
        // Refused by file systems that have no permissions, where there are none to keep.
        fchmod(file.Get(), old.st_mode & PermissionBits);
    }

    if (WriteAll(file, content) && fsync(file.Get()) == 0 && file.Close() &&
        rename(temporary.c_str(), target.c_str()) == 0) {
        return SyncFolder(folder);
    }
    const std::error_code error = LastError();
    unlink(temporary.c_str());
    return error;
}

std::error_code CheckWritableFolder(const fs::path& folder)
{
    // Making a file takes the right to write into the folder and to search it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return LastError();
    }
    return {};
}

} // namespace Platform
