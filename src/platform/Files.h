#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace Platform {

/// The whole content of a regular file; nothing, with the reason in `error`, when it can't be read. A file of
/// more than a gigabyte is refused: it can only be media that was chosen by mistake, and may not fit into memory.
[[nodiscard]] std::vector<uint8_t> ReadFile(const std::filesystem::path& path, std::error_code& error);

/// Replaces or creates a file so that, whatever happens meanwhile, it holds either all of the old content or all of
/// the new. Success means that the new content is on the disk.
///
/// A symbolic link is followed, the old file's permissions are kept, and a write-protected file is left alone.
[[nodiscard]] std::error_code WriteFileSafely(const std::filesystem::path& path, std::span<const uint8_t> content);

/// Why this process may not make files in `folder`, by its user and groups; nothing if it may. A folder on a file
/// system mounted read-only is refused even to the superuser.
[[nodiscard]] std::error_code CheckWritableFolder(const std::filesystem::path& folder);

} // namespace Platform
