/*
 * Takes lines from any thread into memory and has one writer thread put them on disk. AddLine
 * fills `pending` and Flush wakes the writer, which swaps the buffer out under the mutex. It
 * writes after unlocking, so a slow disk doesn't hold up the threads that add lines.
 */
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
        added = 0;
        full = false;
        writer = Platform::StartThread("MessageLogging", [this](const auto& stop) { WriteUntilStopped(stop); });
    }
}

void LogFile::Close()
{
    // Assigning over a jthread asks it to stop and joins it, so the last lines are written before
    // the file closes.
    writer = {};
    file.close();
}

bool LogFile::AddLine(std::string_view prefix, std::string_view text)
{
    const std::scoped_lock lock(mutex);
    if (!accepting || full) {
        return false;
    }
    const size_t length = prefix.size() + text.size() + (text.ends_with('\n') ? 0 : 1);
    if (added + length + LastLineRoom > maxBytes) {
        // Under the same lock, so that no close can come between the file filling up and the line that says so.
        full = true;
        const std::string line = lastLine();
        // One byte less than the room, for the line feed that Append adds.
        Append({}, std::string_view(line).substr(0, LastLineRoom - 1));
        return true;
    }
    Append(prefix, text);
    return false;
}

void LogFile::Append(std::string_view prefix, std::string_view text)
{
    const size_t before = pending.size();
    pending.append(prefix).append(text);
    if (!text.ends_with('\n')) {
        pending += '\n';
    }
    added += pending.size() - before;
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
            // Cleared under the lock of the last swap, so no line is accepted that nobody would
            // write.
            more = accepting = !stop.stop_requested();
        }
        file << lines << std::flush;
    }
}
