#pragma once

#include <filesystem>

class MainWindow;
class QVX_GamepadInput;
union SDL_Event;

/// Dear ImGui with docking and viewports, and its SDL and OpenGL back ends on the main window.
class UiContext
{
public:
    UiContext() = default;
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;
    ~UiContext();

    [[nodiscard]] bool Init(const MainWindow& window);

    /// Where ImGui keeps the positions of the windows.
    const std::filesystem::path& LayoutFile() const { return layoutFile; }

    void ProcessEvent(const SDL_Event& event);

    /// Leaves the field that is being edited without its last write, for when what it edits has been replaced.
    void AbandonEditing();

    /// Clears the window, brings the fonts up to date and starts the UI's frame.
    void BeginFrame(float fontSize, QVX_GamepadInput& gamepad);

    /// Ends the UI's frame and draws it. Windows outside the main one are also presented.
    void RenderFrame();

private:
    void SaveLayout();

    std::filesystem::path layoutFile;
};
