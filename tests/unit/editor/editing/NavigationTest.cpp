/*
 * Looks for the next action or script in a given direction. Times are searched over one script or
 * over several, where the nearest hit wins, and scripts are cycled by index; an empty result means
 * that there is nowhere to go.
 */
#include "editor/editing/Navigation.h"

#include <gmock/gmock.h>

namespace {

using enum Direction;
using Navigation::AdjacentActionTime;
using Navigation::AdjacentEnabledScript;

const auto MakeScript = [](FunscriptArray actions = {}) { return std::make_shared<Funscript>(std::move(actions)); };

TEST(NavigationTest, ActionsUnderThePlayheadArePassedOver)
{
    // The two middle actions lie half a millisecond from the playhead at 10 and count as being
    // under it, so that a jump does not stick there.
    const Funscript script({{9, 0}, {9.9995f, 0}, {10.0005f, 0}, {11, 0}});

    EXPECT_EQ(AdjacentActionTime(script, 10, Forward), 11.f);
    EXPECT_EQ(AdjacentActionTime(script, 10, Backward), 9.f);
    EXPECT_EQ(AdjacentActionTime(script, 11, Forward), std::nullopt);
    EXPECT_EQ(AdjacentActionTime(script, 9, Backward), std::nullopt);
}

TEST(NavigationTest, TheNearestActionOfAnyScriptWinsEvenOfADisabledOne)
{
    const std::vector scripts{MakeScript({{9, 0}, {12, 0}}), MakeScript(), MakeScript({{8, 0}, {11.5, 0}})};
    scripts[2]->SetEnabled(false);

    EXPECT_EQ(AdjacentActionTime(scripts, 10, Forward), 11.5f);
    EXPECT_EQ(AdjacentActionTime(scripts, 10, Backward), 9.f);
    EXPECT_EQ(AdjacentActionTime(scripts, 12, Forward), std::nullopt);
}

TEST(NavigationTest, CyclingWrapsRoundAndSkipsDisabledScripts)
{
    const std::vector scripts{MakeScript(), MakeScript(), MakeScript()};
    EXPECT_EQ(AdjacentEnabledScript(scripts, 0, Forward), 1u);
    EXPECT_EQ(AdjacentEnabledScript(scripts, 0, Backward), 2u);

    scripts[2]->SetEnabled(false);
    // From 1 the search skips the disabled 2 and wraps to 0.
    EXPECT_EQ(AdjacentEnabledScript(scripts, 1, Forward), 0u);
    scripts[1]->SetEnabled(false);
    // With no other script enabled, the current one is its own neighbour.
    EXPECT_EQ(AdjacentEnabledScript(scripts, 0, Backward), 0u);
    scripts[0]->SetEnabled(false);
    EXPECT_EQ(AdjacentEnabledScript(scripts, 0, Forward), std::nullopt);
    EXPECT_EQ(AdjacentEnabledScript({}, 0, Backward), std::nullopt);
}

} // namespace
