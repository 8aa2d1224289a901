/*
 * Picks the scripts whose last change is at least RestTime old.
 */
#include "websocket/ChangeStamps.h"

ChangeStamps::Scripts ChangeStamps::TakeRested(const Scripts& scripts, Clock::time_point now)
{
    const auto hasRested = [now](const auto& stamp) { return now - stamp.second >= RestTime; };

    Scripts rested;
    for (const auto& script : scripts) {
        if (const auto stamp = stamps.find(script); stamp != stamps.end() && hasRested(*stamp)) {
            rested.push_back(script);
        }
    }
    // Also clears stamps whose script is gone or not in `scripts`, which would otherwise pile up.
    std::erase_if(stamps, hasRested);
    return rested;
}
