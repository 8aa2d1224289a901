#pragma once

#include "funscript/script/Funscript.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

/// When each script was last changed, for as long as clients have not been told. A script is sent whole, so a run of
/// edits is held back until it has come to rest.
class ChangeStamps
{
public:
    using Clock = std::chrono::steady_clock;
    using Scripts = std::vector<std::shared_ptr<Funscript>>;

    static constexpr std::chrono::milliseconds RestTime{200};

    void Stamp(const std::weak_ptr<Funscript>& script, Clock::time_point now) { stamps[script] = now; }

    /// Those of `scripts` that have rested, in that order. Every stamp that old is forgotten.
    Scripts TakeRested(const Scripts& scripts, Clock::time_point now);

private:
    std::map<std::weak_ptr<Funscript>, Clock::time_point, std::owner_less<>> stamps;
};
