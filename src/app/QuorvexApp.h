#pragma once

#include "app/shell/MainWindow.h"
#include "app/shell/UiContext.h"
#include "app/state/PreferenceState.h"
#include "app/state/QuorvexState.h"
#include "core/input/GamepadInput.h"
#include "core/input/Keybindings.h"
#include "core/state/StateManager.h"
#include "core/ui/ModalTask.h"

#include <cstdint>
#include <memory>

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

    QuorvexState& State() const { return stateHandle.Get(); }
    PreferenceState& Preferences() const { return preferenceHandle.Get(); }

    struct FrameFlags
    {
        bool exitRequested = false;
    };

    QVX_AppStateHandle<QuorvexState> stateHandle;
    QVX_AppStateHandle<PreferenceState> preferenceHandle;
    FrameFlags frameFlags;
    bool idle = false;
    uint32_t lastInputTicks = 0;

    // Each of these may use those above it, and is destroyed before them, also after a failed start.
    MainWindow window;
    std::unique_ptr<QVX_GamepadInput> gamepad;
    UiContext ui;
    QVX_Keybindings keybindings;
    QVX_ModalTask modalTask;
};
