/*
 * Hands folders and web addresses to xdg-open as a detached child. Success means that xdg-open was
 * started, not that it showed anything.
 */
#include "platform/ChildProcess.h"
#include "platform/Desktop.h"

namespace Platform {
namespace {

/// xdg-open knows no "--", so `target` must not begin with '-'.
bool Open(const std::string& target)
{
    auto opener = ChildProcess::Start({"xdg-open", target}, {.ownProcessGroup = true});
    if (opener) {
        opener->Detach();
    }
    return opener.has_value();
}

} // namespace

bool OpenFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // A folder "-x" becomes something like "/home/-x", which Open can take. On failure the path is
    // empty and no directory.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return std::filesystem::is_directory(absolute, error) && Open(absolute.string());
}

bool OpenAddress(const std::string& address)
{
    return (address.starts_with("https://") || address.starts_with("http://")) && Open(address);
}

} // namespace Platform
