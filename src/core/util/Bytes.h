#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace Util {

inline std::string_view AsText(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The whole content of a file, or nothing when it can't be read; `reason`, when given, then tells why.
[[nodiscard]] std::optional<Bytes> ReadBytes(const std::filesystem::path& path, std::error_code* reason = nullptr);

/// The one way to write a file. A failure leaves the old file whole, and is logged and returned.
std::error_code WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

} // namespace Util
