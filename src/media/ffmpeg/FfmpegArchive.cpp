/*
 * Downloads the ffmpeg archive, checks it against a SHA-256 digest and unpacks the one program in
 * it. `Fetch` finds the expected digest first, holds the archive in memory and writes it out only
 * after the comparison. `Extract` then works on that file: tar unpacks into a staging folder, and
 * a rename brings the program to its final place. The stop token reaches the downloads and the
 * wait for tar, and a stop is not logged as a failure there.
 */
#include "media/ffmpeg/FfmpegArchive.h"

#include "core/log/Logger.h"
#include "core/util/Bytes.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"
#include "media/ffmpeg/FileArgument.h"
#include "platform/ChildProcess.h"
#include "platform/Programs.h"

#include <SDL_stdinc.h>
#include <openssl/sha.h>

#include <array>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxListSize = 1 << 20;
constexpr size_t MaxArchiveSize = 1 << 30;

// Empty on failure and on a stop request alike; only the failure is logged.
std::optional<Bytes> DownloadOrLog(const std::string& url, size_t maxSize, const std::stop_token& stop,
                                   const Platform::DownloadStatusCallback& onProgress = {})
{
    std::string error;
    auto content = Platform::Download(url, maxSize, stop, error, onProgress);
    if (!content && !stop.stop_requested()) {
        QVX_LOG_ERROR("Failed to download %s: %s", url.c_str(), error.c_str());
    }
    return content;
}

std::string Sha256Of(std::span<const uint8_t> bytes)
{
    std::array<uint8_t, SHA256_DIGEST_LENGTH> digest{};
    SHA256(bytes.data(), bytes.size(), digest.data());
    std::string text;
    // Two digits for each byte, so 10 becomes "0a" and the text has 64 characters in all.
    for (const uint8_t byte : digest) {
        text += Util::Format("%02x", byte);
    }
    return text;
}

std::string FileNameOf(const std::string& url)
{
    // Cuts off a query or fragment first: "builds/ffmpeg.tar.xz?raw=1" gives "ffmpeg.tar.xz".
    // Without either, the search finds nothing and the whole text is kept.
    return fs::path(url.substr(0, url.find_first_of("?#"))).filename().string();
}

std::optional<std::string> FindDigest(std::string_view list, const std::string& fileName)
{
    std::istringstream lines{std::string(list)};
    for (std::string line; std::getline(lines, line);) {
        std::string digest;
        std::string name;
        // Splits at white space, so "ab12  *ffmpeg.tar.xz" gives the digest "ab12" and the name
        // "*ffmpeg.tar.xz".
        std::istringstream(line) >> digest >> name;
        // A star marks a file that was read in binary mode.
        if (name == fileName || name == "*" + fileName) {
            return digest;
        }
    }
    QVX_LOG_ERROR("The checksum list does not name %s.", fileName.c_str());
    return std::nullopt;
}

std::optional<std::string> ExpectedDigest(const FfmpegArchive::Source& source, const std::stop_token& stop)
{
    // Text without "://" is taken as the digest itself, and no list is downloaded.
    if (source.checksum.find("://") == std::string::npos) {
        return source.checksum;
    }
    const auto list = DownloadOrLog(source.checksum, MaxListSize, stop);
    return list ? FindDigest(Util::AsText(*list), FileNameOf(source.url)) : std::nullopt;
}

// Stripping two folders turns "build/bin/ffmpeg" into "ffmpeg" directly in the target folder,
// which is where `MoveProgram` looks. The wildcard keeps the other members of the archive from
// being unpacked. Tar's error output is captured for the log message.
bool RunTar(const fs::path& archive, const fs::path& folder, const std::stop_token& stop)
{
    // tar starts the decompressor, which has to end with it.
    auto tar = Platform::ChildProcess::Start({Platform::TarProgramName, "-xf", FileArgument(archive), "-C",
                                              FileArgument(folder), "--no-same-owner", "--strip-components", "2",
                                              "--wildcards", std::string("*/") + Platform::FfmpegProgramName},
                                             {.captureErrors = true, .ownProcessGroup = true});
    if (!tar) {
        QVX_LOG_ERROR("Failed to start \"%s\".", Platform::TarProgramName);
        return false;
    }
    const bool extracted = tar->Wait(stop) == 0;
    if (!extracted && !stop.stop_requested()) {
        QVX_LOG_ERROR("Failed to extract \"%s\":\n%s", archive.c_str(), tar->Output().c_str());
    }
    return extracted;
}

bool MoveProgram(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // The status is that of the entry itself, so a symbolic link under the program's name is
    // refused, as is a missing entry.
    if (!fs::is_regular_file(fs::symlink_status(from / Platform::FfmpegProgramName, error))) {
        QVX_LOG_ERROR("The archive has no ffmpeg program two folders deep.");
        return false;
    }
    // Staging lies below the target folder, normally on the same file system, where a rename puts
    // the whole file in place in one step.
    fs::rename(from / Platform::FfmpegProgramName, to / Platform::FfmpegProgramName, error);
    if (error) {
        QVX_LOG_ERROR("Failed to move ffmpeg into \"%s\": %s", to.c_str(), error.message().c_str());
    }
    return !error;
}

} // namespace

bool FfmpegArchive::Fetch(const Source& source, const fs::path& archive, const std::stop_token& stop,
                          const Platform::DownloadStatusCallback& onProgress)
{
    // Without a digest to compare with, the archive is not even requested. `content` can therefore
    // hold a value only if `expected` does.
    const auto expected = ExpectedDigest(source, stop);
    const auto content = expected ? DownloadOrLog(source.url, MaxArchiveSize, stop, onProgress) : std::nullopt;
    if (!content) {
        return false;
    }
    // `Sha256Of` writes lower case, but a configured or listed digest may be in upper case.
    if (const std::string actual = Sha256Of(*content); SDL_strcasecmp(actual.c_str(), expected->c_str()) != 0) {
        QVX_LOG_ERROR("The SHA-256 of %s is %s, not %s.", source.url.c_str(), actual.c_str(), expected->c_str());
        return false;
    }
    return !Util::WriteBytes(archive, *content);
}

bool FfmpegArchive::Extract(const fs::path& archive, const std::stop_token& stop)
{
    // A program that tar left unfinished in its final place would pass for a working one from then on.
    const fs::path staging = archive.parent_path() / "tmp" / "extracting";
    std::error_code ignored;
    // Leftovers of an interrupted run must go first, or `MoveProgram` could pick up an old
    // program.
    fs::remove_all(staging, ignored);
    // Each step runs only if the one before it succeeded; the folder is removed in either case.
    const bool extracted = Util::CreateDirectories(staging) && RunTar(archive, staging, stop) &&
                           MoveProgram(staging, archive.parent_path());
    fs::remove_all(staging, ignored);
    return extracted;
}
