/*
 * Draws a player's current frame in an ImGui window and turns mouse input into panning, zooming
 * and rotation kept in the project's state. Each pass through `DrawVideo` first applies the drag,
 * judging by the hover flag and image size of the frame before, then draws the picture flat or as
 * a panorama and records both anew. Wheel events come through the event bus and rely on the same
 * record. A drag is computed from the "prev" values, which `EndDrag` brings up to the current
 * ones.
 */
#include "media/view/VideoPlayerWindow.h"

#include "core/events/EventBus.h"
#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "media/player/VideoPlayer.h"

#include <algorithm>

namespace {

constexpr float ZoomPerNotch = 0.05f;
/// The drag, in pixels, that turns the panorama once around at a zoom of 1.
constexpr float PixelsPerTurn = 10000.f;
constexpr const char* ImageId = "videoImage";

/// A part of the frame, in texture coordinates.
struct Pane
{
    ImVec2 min{0.f, 0.f};
    ImVec2 max{1.f, 1.f};
};

// A corner that a case leaves out keeps its default, so the left pane runs from (0, 0) to (0.5,
// 1).
Pane PaneOf(VideoMode mode)
{
    switch (mode) {
    case VideoMode::LeftPane:
        return {.max = {0.5f, 1.f}};
    case VideoMode::RightPane:
        return {.min = {0.5f, 0.f}};
    case VideoMode::TopPane:
        return {.max = {1.f, 0.5f}};
    case VideoMode::BottomPane:
        return {.min = {0.f, 0.5f}};
    default:
        return {};
    }
}

bool HasArea(ImVec2 size)
{
    return size.x > 0.f && size.y > 0.f;
}

} // namespace

VideoPlayerWindow::VideoPlayerWindow(const VideoPlayer& player)
    : player(player), stateHandle(QVX_ProjectStateHandle<VideoPlayerWindowState>::Register()),
      wheelSubscription(
          QVX_EventBus::SubscribeSdl(SDL_MOUSEWHEEL, [this](const SDL_Event& event) { MouseScroll(event.wheel.y); }))
{}

void VideoPlayerWindow::Draw(bool& drawVideo)
{
    const bool visible = ImGui::Begin(TrLabel(Tr::VIDEOPLAYER, "VIDEOPLAYER").c_str(), nullptr,
                                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    if (visible && drawVideo && player.HasImage() && HasArea(ImGui::GetContentRegionAvail())) {
        DrawVideo();
    } else {
        // A stale flag would let the wheel and a running drag act on a picture that is no longer
        // drawn.
        videoHovered = false;
    }
    if (!drawVideo && player.VideoLoaded() && ImGui::Button(TrText(Tr::CLICK_TO_ENABLE_VIDEO))) {
        drawVideo = true;
    }
    // Comes after `DrawVideo`, so the movement of the release frame is already in the current
    // values when they become the next start.
    if ((dragging && !videoHovered) || ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        EndDrag();
    }
    ImGui::End();
}

void VideoPlayerWindow::DrawVideo()
{
    FollowDrag();
    if (State().activeMode == VideoMode::VrMode) {
        DrawPanorama();
    } else {
        DrawFlat();
    }
    // These ask about the last item, so they must follow the image before anything else is
    // submitted.
    videoHovered = ImGui::IsItemHovered() && ImGui::IsWindowHovered();
    imageSize = ImGui::GetItemRectSize();
    imageCentre = ImGui::GetItemRectMin() + imageSize / 2.f;

    if (videoHovered && ImGui::IsMouseClicked(ImGuiMouseButton_Middle)) {
        ResetTranslationAndZoom();
    }
    DrawContextMenu();
}

void VideoPlayerWindow::DrawFlat()
{
    VideoPlayerWindowState& state = State();
    const Pane pane = PaneOf(state.activeMode);
    // A half keeps the scale of the whole frame.
    const ImVec2 fit = ImGui::GetContentRegionAvail() / VideoSize();
    // A 1920x1080 video in a 960x700 area fits at min(0.5, 0.648) = 0.5, so the whole frame takes
    // 960x540 and its left pane 480x540.
    unzoomedSize = VideoSize() * std::min(fit.x, fit.y) * (pane.max - pane.min);

    const ImVec2 size = unzoomedSize * state.zoomFactor;
    state.videoPos = (ImGui::GetWindowSize() - size) / 2.f + state.currentTranslation;
    ImGui::SetCursorPos(state.videoPos);
    QVX_Widgets::BorderedImage(ImGui::GetID(ImageId), player.FrameTexture()->UiId(), size, pane.min, pane.max);
}

void VideoPlayerWindow::DrawPanorama()
{
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    // ImGui runs the callback when it renders the list, not here. The window must still exist
    // then, and the shader gets the `imageSize` that `DrawVideo` records after this method
    // returns.
    drawList->AddCallback(VrShaderCallback, this);
    QVX_Widgets::BorderedImage(ImGui::GetID(ImageId), player.FrameTexture()->UiId(), ImGui::GetContentRegionAvail());
    drawList->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

void VideoPlayerWindow::VrShaderCallback(const ImDrawList*, const ImDrawCmd* command)
{
    auto& window = *static_cast<VideoPlayerWindow*>(command->UserCallbackData);
    const ImVec2 video = window.VideoSize();
    window.vrShader.Use({.rotation = window.State().currentVrRotation,
                         .zoom = window.State().vrZoom,
                         .aspectRatio = window.imageSize.x / window.imageSize.y,
                         .videoAspectRatio = video.x / video.y});
}

void VideoPlayerWindow::DrawContextMenu()
{
    if (ImGui::BeginPopupContextItem()) {
        ImGui::MenuItem(TrText(Tr::LOCK), nullptr, &State().lockedPosition);
        ImGui::EndPopup();
    }
}

void VideoPlayerWindow::FollowDrag()
{
    VideoPlayerWindowState& state = State();
    if (!videoHovered || !HasArea(imageSize)) {
        return;
    }
    if (!dragging) {
        dragging = !state.lockedPosition && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
        return;
    }
    // Counts from the click, not from the last frame, and is therefore added to the start value;
    // adding it to the current one would pile up.
    const ImVec2 delta = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0.f);
    if (state.activeMode == VideoMode::VrMode) {
        // At a zoom of 0.2, 2000 pixels across make one turn, so a drag of 500 adds 0.25. On a
        // 1600x800 image, 1000 pixels down add 1.
        const ImVec2 turn = ImVec2(1.f, imageSize.y / imageSize.x) * PixelsPerTurn * state.vrZoom;
        state.currentVrRotation = state.prevVrRotation + delta / turn;
    } else {
        state.currentTranslation = state.prevTranslation + delta;
    }
}

void VideoPlayerWindow::EndDrag()
{
    VideoPlayerWindowState& state = State();
    dragging = false;
    state.prevVrRotation = state.currentVrRotation;
    state.prevTranslation = state.currentTranslation;
}

void VideoPlayerWindow::MouseScroll(int notches)
{
    VideoPlayerWindowState& state = State();
    if (state.lockedPosition || !videoHovered || !HasArea(imageSize)) {
        return;
    }
    const float factor = 1.f + static_cast<float>(notches) * ZoomPerNotch;
    if (state.activeMode == VideoMode::VrMode) {
        state.vrZoom = std::clamp(state.vrZoom * factor, state.MinVrZoom, state.MaxVrZoom);
        return;
    }
    const float oldZoom = state.zoomFactor;
    state.zoomFactor = std::clamp(oldZoom * factor, 0.f, state.MaxZoom);

    // Keeps the point under the mouse where it is.
    const ImVec2 fromCentre = (ImGui::GetMousePos() - imageCentre) / imageSize;
    // Zooming from 1 to 1.05 with the mouse on the right edge (0.5) of an image 800 pixels wide
    // pushes that edge out by 0.5 * 800 * 0.05 = 20 pixels, so the image moves 20 to the left. The
    // clamped zoom is used, so nothing shifts at the limit.
    state.prevTranslation -= fromCentre * unzoomedSize * (state.zoomFactor - oldZoom);
    // During a drag, `FollowDrag` adds the mouse's way to the shifted start in the next frame.
    if (!dragging) {
        state.currentTranslation = state.prevTranslation;
    }
}

void VideoPlayerWindow::ResetTranslationAndZoom()
{
    VideoPlayerWindowState& state = State();
    if (!state.lockedPosition) {
        state.zoomFactor = 1.f;
        state.currentTranslation = state.prevTranslation = {};
    }
}

ImVec2 VideoPlayerWindow::VideoSize() const
{
    return {static_cast<float>(player.VideoWidth()), static_cast<float>(player.VideoHeight())};
}
