/*
 * Keeps log records as pairs of priority and text, and hands out copies of the texts of one exact
 * priority in their order of arrival.
 */
#pragma once

#include <SDL_log.h>

#include <mutex>
#include <string>
#include <vector>

/// Collects what any thread logs while it lives.
class LogCapture
{
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    std::vector<std::string> Infos() const { return Texts(SDL_LOG_PRIORITY_INFO); }
    std::vector<std::string> Warnings() const { return Texts(SDL_LOG_PRIORITY_WARN); }
    std::vector<std::string> Errors() const { return Texts(SDL_LOG_PRIORITY_ERROR); }

private:
    std::vector<std::string> Texts(SDL_LogPriority priority) const;

    SDL_LogOutputFunction previousOutput = nullptr;
    void* previousData = nullptr;
    // Mutable so that the const readers can lock out threads that are still logging.
    mutable std::mutex mutex;
    std::vector<std::pair<SDL_LogPriority, std::string>> records;
};
