/*
 * Runs Lua snippets against the `player` table, and checks the asserts inside them as well as the
 * C++ player that they steer.
 */
#include "lua/ExtensionFixture.h"

using namespace testing;

namespace {

using PlayerAPITest = ExtensionFixture;

TEST_F(PlayerAPITest, SteersThePlayerWithinItsLimits)
{
    // Play with an argument sets the state and without one toggles it, so these calls end in a
    // pause. A speed of 1e300 is cut to 3, not refused.
    EXPECT_EQ(ErrorsOf(R"(
        player.Play(false) assert(not player.IsPlaying())
        player.Play() assert(player.IsPlaying())
        player.Play() assert(not player.IsPlaying())
        player.playbackSpeed(1e300) assert(player.playbackSpeed() == 3)
        player.playbackSpeed(0.5)
        assert(player.CurrentVideo() == '' and player.Width() == 0 and player.FPS() == 30))"),
              "");
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(player.CurrentSpeed(), 0.5f);
}

TEST_F(PlayerAPITest, RefusesWhatIsNoNumber)
{
    // 0/0 is a number by type, so it gets past the overload matching and is refused by its value.
    const Mistake mistakes[] = {
        {"player.Seek(0/0)", "The value is not a number."},
        {"player.playbackSpeed(0/0)", "The value is not a number."},
        {"player.playbackSpeed('2')", "sol: no matching function call"},
        {"player.playbackSpeed(1, 2)", "sol: no matching function call"},
        {"player:Play()", "sol: no matching function call"},
    };
    for (const auto& [code, error] : mistakes) {
        EXPECT_THAT(ErrorsOf(code), HasSubstr(error)) << code;
    }
}

} // namespace
