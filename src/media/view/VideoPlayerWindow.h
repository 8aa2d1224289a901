#pragma once

#include "core/events/Subscription.h"
#include "core/state/StateManager.h"
#include "media/gl/VrShader.h"
#include "media/view/VideoPlayerWindowState.h"

class VideoPlayer;

/// Shows a player's picture: flat, whole or one half, to pan and zoom, or as a panorama to look around in.
/// It needs a current GL context all its life.
class VideoPlayerWindow
{
public:
    explicit VideoPlayerWindow(const VideoPlayer& player);

    /// While `drawVideo` is false, a button that sets it takes the place of the picture.
    void Draw(bool& drawVideo);

    /// Does nothing while the position is locked.
    void ResetTranslationAndZoom();

    VideoPlayerWindowState& State() const { return stateHandle.Get(); }

private:
    void DrawVideo();
    void DrawFlat();
    void DrawPanorama();
    void DrawContextMenu();
    void FollowDrag();
    void EndDrag();
    void MouseScroll(int notches);
    ImVec2 VideoSize() const;
    static void VrShaderCallback(const ImDrawList*, const ImDrawCmd* command);

    const VideoPlayer& player;
    QVX_ProjectStateHandle<VideoPlayerWindowState> stateHandle;
    VrShader vrShader;
    bool dragging = false;

    // The image as it was last drawn.
    bool videoHovered = false;
    ImVec2 imageCentre;
    ImVec2 imageSize;
    ImVec2 unzoomedSize;

    QVX_Subscription wheelSubscription;
};
