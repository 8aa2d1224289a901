#pragma once

#include "core/state/StateManager.h"
#include "editor/overlays/BaseOverlayState.h"
#include "editor/timeline/TimelineGestures.h"
#include "editor/timeline/TimelineZoom.h"
#include "media/waveform/AudioWaveform.h"

#include <vector>

class BaseOverlay;
class Project;
class VideoPlayer;

/// The window under the video: a lane for each enabled script, centred on the current time. It edits no actions itself,
/// but raises the events of TimelineEvents.h.
class ScriptTimeline
{
public:
    ScriptTimeline();
    ScriptTimeline(const ScriptTimeline&) = delete;
    ScriptTimeline& operator=(const ScriptTimeline&) = delete;

    /// Prepares the drawing of the waveform. From here on the object needs a current GL context.
    void Init() { waveform.Init(); }

    /// Once a frame, before the windows are drawn.
    void Update();
    void ShowScriptPositions(const VideoPlayer& player, BaseOverlay& overlay, const Project& project);

    /// For the overlays, which decide where the waveform goes among their layers.
    void DrawAudioWaveform(const OverlayDrawingCtx& ctx);

    /// Where a selection was begun with the game controller; negative when none was.
    float controllerSelectionStart = -1.f;

private:
    void MouseScroll(const SDL_Event& event);

    void ShowLanes(OverlayDrawingCtx ctx, BaseOverlay& overlay, const Project& project);
    void ShowLane(OverlayDrawingCtx& ctx, BaseOverlay& overlay, bool highlighted);
    void DrawSelectionMarkers(const OverlayDrawingCtx& ctx) const;

    QVX_AppStateHandle<BaseOverlayState> overlayStateHandle = QVX_AppStateHandle<BaseOverlayState>::Register();
    TimelineZoom zoom;
    TimelineGestures gestures;
    std::vector<LaneFigures> figures; ///< By the index of the script.
    bool positionsHovered = false;
    AudioWaveform waveform;
    std::vector<QVX_Subscription> subscriptions;
};
