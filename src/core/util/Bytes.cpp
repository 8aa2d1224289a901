#include "core/util/Bytes.h"

#include "core/log/Logger.h"
#include "platform/Files.h"

namespace Util {

std::optional<Bytes> ReadBytes(const std::filesystem::path& path, std::error_code* reason)
{
    std::error_code error;
    Bytes bytes = Platform::ReadFile(path, error);
    if (reason) {
        *reason = error;
    }
    return error ? std::nullopt : std::optional(std::move(bytes));
}

std::error_code WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    const std::error_code error = Platform::WriteFileSafely(path, bytes);
    if (error) {
        QVX_LOG_ERROR("Failed to write \"%s\": %s", path.c_str(), error.message().c_str());
    }
    return error;
}

} // namespace Util
