/*
 * Swaps SDL's process-wide log output for one that stores each message under a mutex, and puts the
 * previous output back at destruction.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture()
{
    SDL_LogGetOutputFunction(&previousOutput, &previousData);
    const auto output = [](void* data, int, SDL_LogPriority priority, const char* text) {
        auto& self = *static_cast<LogCapture*>(data);
        const std::scoped_lock lock(self.mutex);
        self.records.emplace_back(priority, text);
    };
    // SDL keeps the raw `this`, so the object must stay where it is; captures that nest must end
    // in reverse order.
    SDL_LogSetOutputFunction(output, this);
}

LogCapture::~LogCapture()
{
    SDL_LogSetOutputFunction(previousOutput, previousData);
}

std::vector<std::string> LogCapture::Texts(SDL_LogPriority priority) const
{
    const std::scoped_lock lock(mutex);
    std::vector<std::string> texts;
    for (const auto& [recordPriority, text] : records) {
        if (recordPriority == priority) {
            texts.push_back(text);
        }
    }
    return texts;
}
