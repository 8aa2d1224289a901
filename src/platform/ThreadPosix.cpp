/*
 * Starts threads that name themselves before running their body, and eases busy waits.
 */
#include "platform/Thread.h"

#include <pthread.h>

#include <string>

namespace Platform {

std::jthread StartThread(const char* name, std::function<void(std::stop_token)> body)
{
    return std::jthread([name, body = std::move(body)](std::stop_token stop) {
        // Linux takes 15 characters and a terminator; a longer name is refused, not cut.
        constexpr size_t MaxNameLength = 15;
        pthread_setname_np(pthread_self(), std::string(name).substr(0, MaxNameLength).c_str());
        body(std::move(stop));
    });
}

void RelaxProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace Platform
