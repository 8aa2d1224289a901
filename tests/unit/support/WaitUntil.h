#pragma once

#include <chrono>
#include <thread>

/// Polls `condition` until it holds. False if it doesn't within a time that only a fault could exceed.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
