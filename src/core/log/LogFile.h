#pragma once

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

/// A file of lines that a thread of its own writes. `Open` and `Close` belong to one thread, the rest to any.
class LogFile
{
public:
    ~LogFile() { Close(); }

    /// Creates or empties the file. Does nothing while one is open, or when it can't be created.
    void Open(const std::filesystem::path& path);

    /// Returns when every line has been written.
    void Close();

    /// Ends the line unless `text` does. Lines are dropped while no file is open.
    void AddLine(std::string_view prefix, std::string_view text);

    /// Wakes the writer for the lines added so far.
    void Flush();

private:
    void WriteUntilStopped(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::string pending;
    bool accepting = false;
    bool flushRequested = false;

    std::ofstream file; ///< The writer's alone while it runs.
    std::jthread writer;
};
