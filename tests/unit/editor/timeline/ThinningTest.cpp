/*
 * Checks how a long recording is cut down to what a lane of limited width can show. Thin turns
 * actions into corners for the lines and marks for the points, by columns of one pixel, and
 * LaneFigures keeps such figures for a script and hands out the part that a lane needs. The tests
 * go from the bare function, through the refresh after edits, to the vertices that a drawn frame
 * takes.
 */
#include "editor/timeline/Thinning.h"

#include "editor/EditorFixture.h"

#include <map>

namespace {

using Thinning::Corner;
using Thinning::Mark;

/// 150 actions a second, at random positions.
FunscriptArray Recording(int seconds)
{
    // The fixed seed gives the same recording in every run.
    std::mt19937 random(1);
    FunscriptArray actions;
    for (int index = 0; index < 150 * seconds; ++index) {
        actions.Insert({static_cast<float>(index) / 150.f, static_cast<int>(random() % 101)});
    }
    return actions;
}

TEST(Thinning, ActionsAPixelApartComeThroughAsTheyAre)
{
    const Thinning::Figure figure =
        Thinning::Thin(FunscriptArray{{-0.25f, 0}, {0.f, 10}, {0.25f, 5}, {2.25f, 5}}, 0.25);
    // The third number of a corner is the speed of the line leading to it: from 0 to 10 in 0.25 s
    // is 40 a second. The first corner has no line before it and gets 0.
    EXPECT_EQ(figure.corners,
              (std::vector<Corner>{{-0.25f, 0, 0.f}, {0.f, 10, 40.f}, {0.25f, 5, 20.f}, {2.25f, 5, 0.f}}));
    // Each mark stands for a single action, so its low and its high are equal.
    EXPECT_EQ(
        figure.marks,
        (std::vector<Mark>{{-0.25f, 0, 0, false}, {0.f, 10, 10, false}, {0.25f, 5, 5, false}, {2.25f, 5, 5, false}}));
}

TEST(Thinning, EveryColumnKeepsItsPeaksAndAMarkOverEachAction)
{
    // An eighth of a second is exact in binary, so dividing by it adds no rounding that could put
    // an action into the wrong column.
    constexpr double SecondsPerPixel = 0.125;
    const auto columnOf = [](float at) { return static_cast<int>(at / SecondsPerPixel); };
    const auto peaksOf = [&](const auto& items) {
        std::map<int, std::pair<int, int>> peaks;
        for (const auto& item : items) {
            // The first item of a column sets both peaks, and later ones can only widen them.
            // Corners and actions both have a time and a position, so the same function measures
            // both.
            auto& [low, high] = peaks.try_emplace(columnOf(item.at), item.pos, item.pos).first->second;
            low = std::min<int>(low, item.pos);
            high = std::max<int>(high, item.pos);
        }
        return peaks;
    };

    const FunscriptArray actions = Recording(20);
    const Thinning::Figure figure = Thinning::Thin(actions, SecondsPerPixel);
    EXPECT_EQ(peaksOf(figure.corners), peaksOf(actions));
    // 20 s make 160 columns, and at most four corners in each leave 640 where there were 3000
    // actions.
    EXPECT_LE(figure.corners.size(), 4 * 20 / SecondsPerPixel);
    EXPECT_TRUE(std::ranges::is_sorted(figure.corners, {}, &Corner::at));
    for (const FunscriptAction action : actions) {
        ASSERT_TRUE(std::ranges::any_of(figure.marks, [&](const Mark& mark) {
            return columnOf(mark.at) == columnOf(action.at) && mark.low <= action.pos && action.pos <= mark.high;
        })) << action.at;
    }
}

TEST(LaneFigures, FollowEditsTheSelectionScrollingAndTheScript)
{
    auto script = std::make_shared<Funscript>(OnePerSecond(std::vector(100, 50)));
    Lane lane{.canvasSize = {1000.f, 100.f}, .offsetTime = 0.5f, .visibleTime = 2.f};
    LaneFigures figures;
    // Update has to run before a figure is read, so each call does both. The script and the lane
    // are captured by reference, which lets the steps below change them in between.
    const auto timesOf = [&](VisibleFigure (LaneFigures::*part)(const Lane&) const) {
        figures.Update(script, lane);
        std::vector<float> times;
        std::ranges::transform((figures.*part)(lane).corners, std::back_inserter(times), &Corner::at);
        return times;
    };

    // The lane shows 0.5 to 2.5 s. The nearest action beyond each edge comes along, so that the
    // lines run on to the border: 0 and 3 here, and 50 for the next script.
    EXPECT_THAT(timesOf(&LaneFigures::Actions), testing::ElementsAre(0, 1, 2, 3));
    script = std::make_shared<Funscript>(FunscriptArray{{1.f, 0}, {2.f, 0}, {50.f, 0}, {51.f, 0}, {60.f, 0}});
    EXPECT_THAT(timesOf(&LaneFigures::Actions), testing::ElementsAre(1, 2, 50));
    // The script is the same object as before, so the figures must notice the edit itself and not
    // just a new pointer.
    script->RemoveAction({2.f, 0});
    EXPECT_THAT(timesOf(&LaneFigures::Actions), testing::ElementsAre(1, 50));
    script->SelectAll();
    EXPECT_THAT(timesOf(&LaneFigures::Selection), testing::ElementsAre(1, 50));
    script->ClearSelection();
    EXPECT_THAT(timesOf(&LaneFigures::Selection), testing::IsEmpty());
    // Now 49.5 to 51.5 s are in view, and 1 and 60 are the neighbours outside.
    lane.offsetTime = 49.5f;
    EXPECT_THAT(timesOf(&LaneFigures::Actions), testing::ElementsAre(1, 50, 51, 60));
}

class ThinnedLane : public EditorFixture
{
protected:
    ~ThinnedLane() override
    {
        // These settings are static and would otherwise carry over into later tests.
        BaseOverlay::ShowLines = true;
        BaseOverlay::PointSize = pointSize;
    }

    const float pointSize = BaseOverlay::PointSize;
};

TEST_F(ThinnedLane, ARecordingZoomedOutTakesVerticesByThePixel)
{
    constexpr int Width = 500;
    script->SetActions(Recording(300));
    script->SelectAll();
    OverlayDrawingCtx ctx{{.canvasSize = {Width, 100.f}, .visibleTime = 300.f}, script};
    LaneFigures figures;
    figures.Update(script, ctx);
    // Both figures come from the Update above and hold for this lane only; the overlay draws from
    // them and not from the script's 45,000 actions.
    ctx.actions = figures.Actions(ctx);
    ctx.selection = figures.Selection(ctx);
    scripting.SetOverlay(ScriptingOverlayModes::Empty);
    ui.draw = [&] {
        // The draw list is fetched in each frame, because it belongs to the frame being drawn.
        ctx.drawList = ImGui::GetForegroundDrawList();
        scripting.Overlay().DrawScriptPositionContent(ctx);
    };

    // Straight lines, splines and points without lines are drawn in different ways, and each has
    // to stay within the limit. The lower bound makes sure that something was drawn at all.
    for (const auto& [lines, spline] : {std::pair{true, false}, {true, true}, {false, false}}) {
        BaseOverlay::ShowLines = lines;
        QVX_AppStateHandle<BaseOverlayState>::Register().Get().SplineMode = spline;
        ui.Frames();
        // A column holds 90 actions, which would take over a thousand vertices.
        EXPECT_THAT(ImGui::GetDrawData()->TotalVtxCount / Width, testing::AllOf(testing::Gt(10), testing::Lt(100)))
            << lines << spline;
    }
}

} // namespace
