#pragma once

#include <string_view>

enum class QVX_LogLevel
{
    Info,
    Warn,
    Debug,
    Error
};

/// Sends each record to SDL's log, to the log window and to "QVX.log". Any thread may log, at any time, and none waits
/// for the disk. The window keeps the newest lines, and the file takes 64 MiB in a run, the last line saying so.
namespace QVX_Logger {

/// Starts the log file afresh, and its writer thread. Records logged while no file is open never reach one.
void Init();

/// Writes the remaining records and closes the file.
void Shutdown();

/// Has the writer thread write the records so far; called once a frame.
void Flush();

void Log(QVX_LogLevel level, std::string_view text);

/// Cuts the text at 1023 bytes.
[[gnu::format(printf, 2, 3)]] void LogFormatted(QVX_LogLevel level, const char* format, ...);

/// For a library's own lines: `prefix` stands in place of time and level, and the log window doesn't show them.
void LogRaw(std::string_view prefix, std::string_view text);

/// Draws the log window while `*open` is set.
void ShowLogWindow(bool* open);

} // namespace QVX_Logger

#define QVX_LOG_INFO(...) QVX_Logger::LogFormatted(QVX_LogLevel::Info, __VA_ARGS__)
#define QVX_LOG_WARN(...) QVX_Logger::LogFormatted(QVX_LogLevel::Warn, __VA_ARGS__)
#define QVX_LOG_ERROR(...) QVX_Logger::LogFormatted(QVX_LogLevel::Error, __VA_ARGS__)
