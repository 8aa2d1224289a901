/*
 * Routes records through one static Outputs, created on first use. Log calls Show for SDL and the
 * window, then AddToFile, which queues the line for the writer thread; LogRaw uses only SDL and
 * the file. The file has its own lock, while `viewMutex` guards the window's lines between the
 * logging threads and the drawing.
 */
#include "core/log/Logger.h"

#include "core/log/LogFile.h"
#include "core/log/LogView.h"
#include "core/text/Localization.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"

#include <SDL_log.h>
#include <SDL_timer.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace QVX_Logger {
namespace {

constexpr size_t MaxFormattedLength = 1023;
/// A program that logs without end would otherwise fill the disk.
constexpr uintmax_t MaxFileBytes = uintmax_t{64} << 20;
constexpr const char* FileFullText = "QVX.log has reached 64 MiB: no more records are written to it in this run.";

struct LevelStyle
{
    const char* name;
    SDL_LogPriority priority;
};

/// By `QVX_LogLevel`.
constexpr std::array<LevelStyle, 4> LevelStyles = {{
    {"INFO", SDL_LOG_PRIORITY_INFO},
    {"WARN", SDL_LOG_PRIORITY_WARN},
    {"DEBUG", SDL_LOG_PRIORITY_DEBUG},
    {"ERROR", SDL_LOG_PRIORITY_ERROR},
}};

std::string Prefix(const LevelStyle& style)
{
    // 12345 ms at level Info gives "[12.345][INFO ]: ".
    const float seconds = static_cast<float>(SDL_GetTicks()) / 1000.f;
    return Util::Format("[%6.3f][%-5s]: ", seconds, style.name);
}

const LevelStyle& WarnStyle()
{
    return LevelStyles[static_cast<size_t>(QVX_LogLevel::Warn)];
}

struct Outputs
{
    // LogFile calls this with its mutex held, so it must not log.
    LogFile file{MaxFileBytes, [] { return Prefix(WarnStyle()) + FileFullText; }};
    std::mutex viewMutex;
    QVX_LogView view;
};

/// Destroyed when the process exits, which writes the file out however the exit came about.
Outputs& TheOutputs()
{
    static Outputs outputs;
    return outputs;
}

/// To SDL's log and the log window.
void Show(const LevelStyle& style, const std::string& line)
{
    // Passed as an argument, so that percent signs in the text aren't read as a format.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, style.priority, "%s", line.c_str());
    Outputs& outputs = TheOutputs();
    const std::scoped_lock lock(outputs.viewMutex);
    outputs.view.AddLog("[%s]: %s\n", style.name, line.c_str());
}

void AddToFile(std::string_view prefix, std::string_view text)
{
    // True only for the line that found the file full, so the notice isn't repeated for those
    // dropped after it.
    if (TheOutputs().file.AddLine(prefix, text)) {
        Show(WarnStyle(), FileFullText);
    }
}

} // namespace

void Init()
{
    TheOutputs().file.Open(Util::UserDataPath("QVX.log"));
}

void Shutdown()
{
    TheOutputs().file.Close();
}

void Flush()
{
    TheOutputs().file.Flush();
}

void Log(QVX_LogLevel level, std::string_view text)
{
    // A level added to the enum needs its style at the same position.
    const LevelStyle& style = LevelStyles[static_cast<size_t>(level)];
    Show(style, std::string(text));
    AddToFile(Prefix(style), text);
}

void LogFormatted(QVX_LogLevel level, const char* format, ...)
{
    std::array<char, MaxFormattedLength + 1> text = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    Log(level, text.data());
}

void LogRaw(std::string_view prefix, std::string_view text)
{
    // Copied because a string_view need not end in a null, as %s requires.
    SDL_Log("%s %s", std::string(prefix).c_str(), std::string(text).c_str());
    AddToFile(prefix, text);
}

void ShowLogWindow(bool* open)
{
    if (*open) {
        Outputs& outputs = TheOutputs();
        // Show locks the same mutex, which isn't recursive, so nothing that runs while the window
        // is drawn may log.
        const std::scoped_lock lock(outputs.viewMutex);
        outputs.view.Draw(TrLabel(Tr::QVX_LOG_OUTPUT, "QVX_LOG_OUTPUT").c_str(), open);
    }
}

} // namespace QVX_Logger
