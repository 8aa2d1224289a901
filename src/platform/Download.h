#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace Platform {

/// Told the share that has arrived, from 0 to 1, on the downloading thread. Not called while the size is unknown.
using DownloadStatusCallback = std::function<void(float progress)>;

/// HTTPS may be requested from anywhere. Plain HTTP only from this machine, and never by a redirect from HTTPS.
[[nodiscard]] bool IsSafeToRequest(const std::string& url, const std::string& redirectedFrom = {});

/// The whole content at an address, with certificates checked and every address on the way `IsSafeToRequest`.
/// Nothing, with the reason in `error`, when the transfer fails, stalls or brings more than `maxSize` bytes.
/// A stop request ends it at once.
[[nodiscard]] std::optional<std::vector<uint8_t>> Download(const std::string& url, size_t maxSize,
                                                           const std::stop_token& stop, std::string& error,
                                                           const DownloadStatusCallback& onProgress = {});

} // namespace Platform
