#pragma once

#include "app/shell/MainWindow.h"
#include "app/shell/UiContext.h"
#include "app/state/PreferenceState.h"
#include "app/state/QuorvexState.h"
#include "core/input/GamepadInput.h"
#include "core/input/Keybindings.h"
#include "core/state/StateManager.h"
#include "core/ui/ModalTask.h"
#include "funscript/project/Project.h"
#include "media/player/MpvLibrary.h"
#include "media/player/VideoPlayer.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The application: it builds the components, hands each what it needs, and runs them frame by frame. The rules live in
/// the layers below. Each group of functions here has a source file of its own.
class QuorvexApp
{
public:
    // QuorvexApp.cpp: start-up and shutdown

    QuorvexApp();
    QuorvexApp(const QuorvexApp&) = delete;
    QuorvexApp& operator=(const QuorvexApp&) = delete;
    ~QuorvexApp();

    /// Opens the window, and the file that the command line names. A failure is logged.
    [[nodiscard]] bool Init(int argc, char** argv);
    /// Runs frames until the user exits, and gives the exit code.
    int Run();
    void Shutdown();

private:
    bool InitImGui();
    void SaveAppState() const;
    std::string WindowTitle() const;

    // Frame.cpp

    void ApplyDefaultLayout();
    void RunFrame();
    void PollEvents();
    void BeginFrame();
    void DrawWindows();
    void RenderFrame();
    void Present();
    void WakeUp();
    void RequestExit();

    // Playback.cpp

    bool InitPlayback();
    /// Opens the project's media, and goes to its saved position once the duration is known.
    void OpenMedia(const std::filesystem::path& path);
    void CloseMedia();
    void OnVideoLoaded(const VideoLoadedEvent& event);
    void OnDurationChange(const DurationChangeEvent& event);
    void OnPlayPauseChange(const PlayPauseChangeEvent& event);
    void OnControllerAxis(const SDL_ControllerAxisEvent& event);

    /// Has `handler` called with every event of its class.
    template <typename Event>
    void Listen(void (QuorvexApp::*handler)(const Event&))
    {
        subscriptions.push_back(QVX_EventBus::Subscribe<Event>(std::bind_front(handler, this)));
    }

    QuorvexState& State() const { return stateHandle.Get(); }
    PreferenceState& Preferences() const { return preferenceHandle.Get(); }

    struct FrameFlags
    {
        bool exitRequested = false;
        bool heatmapRefreshRequested = false;
        /// Keeps the speed until the trigger that set it is released.
        bool controllerSpeedOverride = false;
    };

    QVX_AppStateHandle<QuorvexState> stateHandle;
    QVX_AppStateHandle<PreferenceState> preferenceHandle;
    FrameFlags frameFlags;
    bool idle = false;
    uint32_t lastInputTicks = 0;
    uint8_t lastTriggerAxis = 0;
    bool positionRestorePending = false;

    // Each of these may use those above it, and is destroyed before them, also after a failed start.
    MainWindow window;
    std::unique_ptr<QVX_GamepadInput> gamepad;
    UiContext ui;
    std::unique_ptr<Project> project = std::make_unique<Project>();
    MpvLibraryOwner mpvLibrary;
    VideoPlayer player{VideoPlayerKind::Main};
    QVX_Keybindings keybindings;
    QVX_ModalTask modalTask;
    std::vector<QVX_Subscription> subscriptions;
};
