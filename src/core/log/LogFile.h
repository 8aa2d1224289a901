#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

/// A file of lines that a thread of its own writes, up to a size in each run. `Open` and `Close` belong to one thread,
/// the rest to any.
class LogFile
{
public:
    /// Kept past the bound for the line that says the file is full.
    static constexpr size_t LastLineRoom = 256;

    /// `maxBytes` is what one run writes, and `lastLine` gives the whole line that ends a full file, cut to the room
    /// kept for it.
    LogFile(uintmax_t maxBytes, std::function<std::string()> lastLine)
        : maxBytes(maxBytes), lastLine(std::move(lastLine))
    {}
    ~LogFile() { Close(); }

    /// Creates or empties the file. Does nothing while one is open, or when it can't be created.
    void Open(const std::filesystem::path& path);

    /// Returns when every line has been written.
    void Close();

    /// Ends the line unless `text` does. Lines are dropped while no file is open, and once this run's would not leave
    /// the room of the last line. The first line dropped for that puts the last line in its place, and returns true.
    [[nodiscard]] bool AddLine(std::string_view prefix, std::string_view text);

    /// Wakes the writer for the lines added so far.
    void Flush();

private:
    void WriteUntilStopped(const std::stop_token& stop);
    void Append(std::string_view prefix, std::string_view text);

    const uintmax_t maxBytes;
    const std::function<std::string()> lastLine;

    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::string pending;
    bool accepting = false;
    bool flushRequested = false;
    uintmax_t added = 0; ///< In this run.
    bool full = false;

    std::ofstream file; ///< The writer's alone while it runs.
    std::jthread writer;
};
