/*
 * Checks, with made-up times instead of the real clock, that a stamped script is handed out once
 * its last stamp is 200 ms old, and that stamps stay with their scripts when the list shrinks.
 */
#include "websocket/ChangeStamps.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr ChangeStamps::Clock::time_point Start;

TEST(ChangeStamps, AScriptIsDueOnceAfterItsLastChangeHasRested)
{
    const auto script = std::make_shared<Funscript>();
    ChangeStamps stamps;
    for (auto time = 0ms; time <= 450ms; time += 50ms) {
        EXPECT_THAT(stamps.TakeRested({script}, Start + time), IsEmpty());
        stamps.Stamp(script, Start + time);
    }

    // The last stamp was at 450 ms, so this is 199 ms of rest, and 650 ms is exactly 200.
    EXPECT_THAT(stamps.TakeRested({script}, Start + 649ms), IsEmpty());
    EXPECT_THAT(stamps.TakeRested({script}, Start + 650ms), ElementsAre(script));
    EXPECT_THAT(stamps.TakeRested({script}, Start + 1h), IsEmpty());
}

TEST(ChangeStamps, FollowTheirScriptsWhenAnotherIsRemoved)
{
    ChangeStamps::Scripts scripts(4);
    std::ranges::generate(scripts, [] { return std::make_shared<Funscript>(); });
    ChangeStamps stamps;
    for (const size_t index : {3, 0, 2}) {
        stamps.Stamp(scripts[index], Start);
    }
    // The stamped scripts 2 and 3 move to 1 and 2, and are expected in list order although 3 was
    // stamped first.
    scripts.erase(scripts.begin());

    EXPECT_THAT(stamps.TakeRested(scripts, Start + 200ms), ElementsAre(scripts[1], scripts[2]));
}

} // namespace
