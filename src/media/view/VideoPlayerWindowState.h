#pragma once

#include "core/state/Reflect.h"

#include <imgui.h>

#include <cstdint>

/// What the video window shows of each frame. The panes are for material with one picture for each eye.
enum class VideoMode : int32_t
{
    Full,
    LeftPane,
    RightPane,
    TopPane,
    BottomPane,
    VrMode
};

/// How the video is viewed in this project. A "prev" value is the one from which the next drag starts.
struct VideoPlayerWindowState
{
    static constexpr const char* TypeName = "VideoPlayerWindowState";
    static constexpr const char* InstanceName = "VideoPlayerWindowState";
    static constexpr float MinVrZoom = 0.05f;
    static constexpr float MaxVrZoom = 2.f;
    static constexpr float MaxZoom = 10.f;

    ImVec2 currentVrRotation{0.5f, -0.5f};
    /// In pixels, from the middle of the window.
    ImVec2 currentTranslation;
    /// The image's top-left corner inside the window, as last drawn.
    ImVec2 videoPos;
    ImVec2 prevVrRotation{0.5f, -0.5f};
    ImVec2 prevTranslation;
    VideoMode activeMode = VideoMode::Full;
    float vrZoom = 0.2f;
    float zoomFactor = 1.f;
    /// No panning, zooming or resetting.
    bool lockedPosition = false;

    QVX_REFLECT(currentVrRotation, currentTranslation, videoPos, prevVrRotation, prevTranslation, activeMode, vrZoom,
                zoomFactor, lockedPosition);

    void Sanitize();
};
