#pragma once

#include <functional>
#include <stop_token>
#include <thread>

namespace Platform {

/// Starts a thread that shows under `name`, a literal, in a debugger. Destroying the result stops and joins it.
[[nodiscard]] std::jthread StartThread(const char* name, std::function<void(std::stop_token)> body);

/// Tells the processor that the caller is in a busy wait.
void RelaxProcessor();

} // namespace Platform
