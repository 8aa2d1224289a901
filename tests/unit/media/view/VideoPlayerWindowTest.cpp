/*
 * Checks how mouse input moves, zooms and brings back the picture in the player window. The
 * fixture draws the window at a fixed place in a headless UI, and the tests feed it clicks, drags
 * and wheel events, then compare the window's state. The picture fills the 960 pixels between the
 * 8 pixel margins and is centred in height: (600 - 160) / 2 = 220.
 */
#include "media/view/VideoPlayerWindow.h"

#include "core/events/EventBus.h"
#include "media/PlayerFixture.h"
#include "support/HeadlessUi.h"

namespace {

MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

/// The picture is 960 by 160 pixels, with its corner at (8, 220).
class VideoPlayerWindowTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        Open(Make({}));
        ui.Frames(2);
    }

    void Scroll(int notches)
    {
        QVX_SDL_Event event;
        event.sdl.wheel = {.type = SDL_MOUSEWHEEL, .y = notches};
        QVX_EventBus::Dispatch(event);
        ui.Frames();
    }

    VideoPlayerWindow window{player};
    VideoPlayerWindowState& state = window.State();
    bool drawVideo = true;
    // Declared after the members that its drawing function uses.
    HeadlessUi ui{[this] {
        ImGui::SetNextWindowPos({});
        ImGui::SetNextWindowSize({976.f, 600.f});
        window.Draw(drawVideo);
    }};
};

TEST_F(VideoPlayerWindowTest, TheWheelZoomsAroundTheMouseAndAMiddleClickResets)
{
    ui.MoveMouse({108.f, 260.f});
    Scroll(20);
    // The mouse is (100, 40) from the corner. At twice the size that becomes (200, 80), so the
    // corner moves and the point under the mouse stays.
    EXPECT_THAT(state.videoPos, IsAt(108 - 200, 260 - 80));
    Scroll(200);
    EXPECT_EQ(state.zoomFactor, state.MaxZoom);

    ui.Click({108.f, 260.f}, ImGuiMouseButton_Middle);
    EXPECT_THAT(state.videoPos, IsAt(8, 220));
    state.activeMode = VideoMode::RightPane;
    ui.Frames();
    // A pane half as wide is centred: 8 + (960 - 480) / 2 = 248.
    EXPECT_THAT(state.videoPos, IsAt(248, 220));
}

TEST_F(VideoPlayerWindowTest, DragsAddUpUntilThePositionIsLocked)
{
    ui.Drag({400.f, 300.f}, {430.f, 310.f});
    ui.Drag({400.f, 300.f}, {402.f, 280.f});
    EXPECT_THAT(state.currentTranslation, IsAt(32, -10));

    ui.Click({400.f, 300.f}, ImGuiMouseButton_Right);
    ui.Click("Lock");
    // While locked, the drag, the wheel and the reset must change nothing.
    ui.Drag({400.f, 300.f}, {430.f, 310.f});
    Scroll(1);
    window.ResetTranslationAndZoom();
    EXPECT_THAT(state.currentTranslation, IsAt(32, -10));
    EXPECT_EQ(state.zoomFactor, 1.f);
}

TEST_F(VideoPlayerWindowTest, ThePanoramaTurnsAndZoomsByItself)
{
    state.activeMode = VideoMode::VrMode;
    ui.Drag({200.f, 300.f}, {700.f, 300.f});
    Scroll(-100);
    EXPECT_THAT(state.currentVrRotation, IsAt(0.75, -0.5));
    EXPECT_EQ(state.vrZoom, state.MinVrZoom);
    EXPECT_THAT(state.currentTranslation, IsAt(0, 0));
    EXPECT_EQ(state.zoomFactor, 1.f);
}

TEST_F(VideoPlayerWindowTest, AHiddenPictureLeavesAButtonWhileThereIsMedia)
{
    ui.MoveMouse({400.f, 300.f});
    drawVideo = false;
    ui.Frames();
    // The mouse is where the hidden picture would be, and the wheel must not zoom it.
    Scroll(1);
    EXPECT_EQ(state.zoomFactor, 1.f);
    ui.Click("Click to enable video");
    EXPECT_TRUE(drawVideo);

    drawVideo = false;
    player.CloseVideo();
    ui.Frames();
    EXPECT_FALSE(ui.Find("Click to enable video"));
}

} // namespace
