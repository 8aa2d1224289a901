/*
 * Operates the player's buttons, seek bar and chapter strip with a simulated mouse, on a real
 * player with a real video. The draw function places both windows at fixed spots, so that At can
 * turn a time into a pixel. Tests act by clicks and then read the player, the project's chapters
 * or the recorded events. The project can be replaced in the middle of a test, because the
 * controls ask for it through a function.
 */
#include "media/controls/PlayerControls.h"

#include "core/ui/Icons.h"
#include "media/Pixels.h"
#include "media/PlayerFixture.h"
#include "media/chapters/ExportClipForChapter.h"
#include "support/EventRecorder.h"
#include "support/FakeDialogs.h"
#include "support/HeadlessUi.h"

namespace {

using testing::ElementsAre;
using testing::Field;

/// The media lasts 48 seconds, and each is 20 pixels of the seek bar and of the chapter strip.
class PlayerControlsTest : public PlayerFixture
{
protected:
    static constexpr float SeekBarY = 60.f;
    static constexpr float ChapterY = 120.f;
    static constexpr float BookmarkY = 185.f;

    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The default video is one period of 1200 frames, which at 25 frames a second gives the 48
        // seconds.
        Open(Make({}));
        ui.Frames(2);
    }

    // The timeline's window is 984 pixels wide. Less 12 at each side that leaves 960 for 48
    // seconds, or 20 a second.
    static ImVec2 At(float time, float y) { return {12.f + 20.f * time, y}; }
    ChapterState& State() const { return project->Chapters(); }

    void Choose(ImVec2 place, const char* item)
    {
        ui.Click(place, ImGuiMouseButton_Right);
        ui.Click(item);
    }

    std::unique_ptr<Project> project = std::make_unique<Project>();
    PlayerControls controls{player, [this]() -> Project& { return *project; }, false};
    EventRecorder<ChapterStateChanged> changes;
    // Declared after the project and the controls, so that it is destroyed before what its draw
    // function uses.
    HeadlessUi ui{[this] {
        ImGui::SetNextWindowPos({0.f, 500.f});
        ImGui::SetNextWindowSize({300.f, 100.f});
        controls.DrawControls();
        ImGui::SetNextWindowPos({});
        ImGui::SetNextWindowSize({984.f, 200.f});
        controls.DrawTimeline();
    }};
};

TEST_F(PlayerControlsTest, TheButtonsDriveThePlayer)
{
    for (const char* button : {Icon::Forward, Icon::Forward, Icon::Backward, Icon::StepForward, Icon::StepForward,
                               Icon::StepBackward, "-10%", "1x", "+10%"}) {
        ui.Click(button);
    }
    // Two skips forward and one back leave one of 3 seconds, or 75 frames, and the single steps
    // add one more. 1x resets the speed before +10% raises it to 1.1.
    EXPECT_EQ(ShownFrame(), 76);
    EXPECT_EQ(player.CurrentSpeed(), 1.1f);
    EXPECT_THAT(ui.LabelsWithSharedIds(), testing::IsEmpty());
}

TEST_F(PlayerControlsTest, MutingKeepsTheVolumeAndTheSliderUnmutes)
{
    player.SetVolume(0.8f);
    ui.Click(Icon::VolumeUp);
    EXPECT_EQ(player.Volume(), 0.f);
    ui.Click(Icon::VolumeOff);
    EXPECT_EQ(player.Volume(), 0.8f);

    ui.Click(Icon::VolumeUp);
    // The click in the middle of the slider comes while the player is muted. It sets about 0.5 in
    // place of the remembered 0.8 and brings back the icon of the unmuted state.
    ui.Click(ui.Find("##Volume")->Centre());
    EXPECT_NEAR(player.Volume(), 0.5f, 0.05f);
    EXPECT_TRUE(ui.Find(Icon::VolumeUp));
}

TEST_F(PlayerControlsTest, AMutedPlayerStaysMutedOnANewVideoUntilTheBoxIsUnticked)
{
    player.SetVolume(0.8f);
    ui.Click(Icon::VolumeUp);
    Open(Make({"second.mp4"}));
    ui.Frames(2);
    EXPECT_EQ(player.Volume(), 0.f);
    EXPECT_TRUE(ui.Find(Icon::VolumeOff));

    ui.Click(Icon::VolumeOff);
    EXPECT_EQ(player.Volume(), 0.8f);
}

TEST_F(PlayerControlsTest, TheSeekBarPausesPlaybackForTheLengthOfADrag)
{
    player.SetPaused(false);
    ui.MoveMouse(At(10, SeekBarY));
    ui.SetMouseButton(ImGuiMouseButton_Left, true);
    EXPECT_TRUE(player.IsPaused());
    // The drag goes on when the mouse leaves the bar: 60 lies beyond the end and gives 48, and
    // -0.5 lies left of the start and gives 0.
    const std::pair<float, double> mouseAndTime[] = {{10, 10}, {30, 30}, {60, 48}, {-0.5f, 0}};
    for (const auto& [mouse, time] : mouseAndTime) {
        ui.MoveMouse(At(mouse, SeekBarY));
        EXPECT_NEAR(player.CurrentTime(), time, 1e-6);
    }
    ui.SetMouseButton(ImGuiMouseButton_Left, false);
    EXPECT_FALSE(player.IsPaused());
}

TEST_F(PlayerControlsTest, ClicksGoToTheEdgesOfAChapterAndToABookmark)
{
    State() = {.chapters = {{10, 20}}, .bookmarks = {{15}}};
    // Both clicks on the chapter hit the same place. The first goes to its start and the second to
    // its end.
    const std::pair<float, double> heightAndTime[] = {{ChapterY, 10}, {ChapterY, 20}, {BookmarkY, 15}};
    for (const auto& [y, time] : heightAndTime) {
        ui.Click(At(15, y));
        EXPECT_EQ(player.CurrentTime(), time);
    }
}

TEST_F(PlayerControlsTest, TheMenusAddResizeRenameAndExport)
{
    EventRecorder<ExportClipForChapter> exports;
    player.SetPositionExact(10);
    // The entries use the player's time, not that of the click: the chapter starts at 10 although
    // the menu was opened at 40. It is still short, so the next click goes just 4 pixels right of
    // its start, and then it is stretched to 20.
    Choose(At(40, ChapterY), "Add chapter");
    player.SetPositionExact(20);
    Choose(At(10.2f, ChapterY), "Set size");
    Choose(At(15, ChapterY), "Add bookmark");
    EXPECT_EQ(changes.Take().size(), 3u);
    EXPECT_THAT(State().bookmarks, ElementsAre(Bookmark{20}));

    Choose(At(15, ChapterY), "##ChapterName");
    EXPECT_FALSE(ui.Find("Add chapter"));
    ui.Type("A");
    EXPECT_EQ(changes.Take().size(), 1u);
    ui.Click("Export clip");
    EXPECT_THAT(exports.Take(), ElementsAre(Field(&ExportClipForChapter::chapter, State().chapters.at(0))));
    EXPECT_EQ(State().chapters[0].name, "A");
    EXPECT_EQ(State().chapters[0].endTime, 20.f);
}

TEST_F(PlayerControlsTest, ALateAnswerRemovesTheEntryAskedAboutAndOnlyFromItsProject)
{
    FakeDialogs dialogs;
    dialogs.Answer(Util::YesNoCancel::Yes);
    const auto askToRemove = [this](ImVec2 place) {
        ui.Click(place, ImGuiMouseButton_Right);
        ui.MoveMouse(ui.Find("Remove")->Centre());
        ui.SetMouseButton(ImGuiMouseButton_Left, true);
        // One frame only, so that the answer can't be delivered yet.
        ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        ui.Frames();
    };

    const ChapterState before = {.chapters = {{10, 20, "asked"}}, .bookmarks = {{30}}};
    State() = before;
    askToRemove(At(15, ChapterY));
    // The chapters change while the question is open. The answer has to remove the chapter asked
    // about and leave the new one.
    State().AddChapter(0, 48);
    dialogs.Settle();
    EXPECT_THAT(State().chapters, ElementsAre(Field(&Chapter::startTime, 0.f)));
    EXPECT_EQ(changes.Take().size(), 1u);

    askToRemove(At(30, BookmarkY));
    // The new project gets an equal bookmark, so comparing entries alone would remove it. The late
    // answer must notice that the project is another one.
    project = std::make_unique<Project>();
    State() = before;
    dialogs.Settle();
    EXPECT_EQ(dialogs.ShownSoFar().size(), 2u);
    EXPECT_EQ(State(), before);
}

TEST_F(PlayerControlsTest, TheExportedPictureHasTheChaptersUnderTheHeatmap)
{
    // 24 of 48 seconds fill the left half of the 400 pixels, so x = 100 is inside the chapter and
    // x = 300 outside. Row 25 lies in the heatmap, which is black without actions, and row 72 in
    // the strip below it.
    State().chapters = {{0, 24, "", ImColor(10, 200, 30)}};
    const Bitmap bitmap = controls.RenderHeatmapToBitmapWithChapters(400, 50, 50);
    EXPECT_THAT(PixelAt(bitmap, 100, 25), IsColor(0, 0, 0));
    EXPECT_THAT(PixelAt(bitmap, 100, 72), IsColor(10, 200, 30));
    EXPECT_THAT(PixelAt(bitmap, 300, 72), IsColor(50, 50, 50));
    // A picture of 10 by 10 pixels is enlarged to 32 by 32.
    EXPECT_EQ(controls.RenderHeatmapToBitmapWithChapters(10, 5, 5).pixels.size(), 32u * 32 * Bitmap::Channels);
}

} // namespace
