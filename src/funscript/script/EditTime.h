#pragma once

#include <chrono>
#include <cstdint>

/// The wall-clock time of an edit, in ticks of 100 ns since 1970 whatever the system clock's own unit.
using EditTime = std::chrono::sys_time<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>;

inline EditTime EditTimeNow()
{
    return std::chrono::time_point_cast<EditTime::duration>(std::chrono::system_clock::now());
}
