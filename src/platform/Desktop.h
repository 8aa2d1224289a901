#pragma once

#include <filesystem>
#include <string>

namespace Platform {

/// Shows a folder in the user's file manager, without waiting for it.
/// False if there is no such folder or nothing to open it with.
[[nodiscard]] bool OpenFolder(const std::filesystem::path& folder);

/// Shows a web address in the user's browser, without waiting for it.
/// False if it is no web address or there is nothing to open it with.
[[nodiscard]] bool OpenAddress(const std::string& address);

} // namespace Platform
