#include "core/log/LogFile.h"

#include "platform/Thread.h"

void LogFile::Open(const std::filesystem::path& path)
{
    if (writer.joinable()) {
        return;
    }
    file.open(path);
    if (file) {
        const std::scoped_lock lock(mutex);
        accepting = true;
        writer = Platform::StartThread("MessageLogging", [this](const auto& stop) { WriteUntilStopped(stop); });
    }
}

void LogFile::Close()
{
    writer = {};
    file.close();
}

void LogFile::AddLine(std::string_view prefix, std::string_view text)
{
    const std::scoped_lock lock(mutex);
    if (accepting) {
        pending.append(prefix).append(text);
        if (!text.ends_with('\n')) {
            pending += '\n';
        }
    }
}

void LogFile::Flush()
{
    const std::scoped_lock lock(mutex);
    if (!pending.empty()) {
        flushRequested = true;
        wakeUp.notify_one();
    }
}

void LogFile::WriteUntilStopped(const std::stop_token& stop)
{
    for (bool more = true; more;) {
        std::string lines;
        {
            std::unique_lock lock(mutex);
            wakeUp.wait(lock, stop, [this] { return flushRequested; });
            flushRequested = false;
            lines.swap(pending);
            more = accepting = !stop.stop_requested();
        }
        file << lines << std::flush;
    }
}
