#pragma once

#include <SDL_video.h>

#include <string>

/// SDL, the program's window and its OpenGL context.
class MainWindow
{
public:
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1080;

    MainWindow() = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    /// Logs a failure.
    [[nodiscard]] static bool StartSdl();

    /// Creates the window, still hidden, makes its context current and loads the GL functions. Logs a failure.
    [[nodiscard]] bool Create(const std::string& title, int swapInterval);

    SDL_Window* Handle() const { return window; }
    SDL_GLContext GlContext() const { return glContext; }

    void Show();
    void SetTitle(const std::string& title);
    /// Covers the display. Turned off, the window is as it was before, maximised or not.
    void SetFullscreen(bool on);
    void SwapBuffers();

private:
    bool TryCreate(const std::string& title, int samples);
    void Destroy();
    void MaximiseOnSmallDisplay();

    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    bool maximisedBeforeFullscreen = false;
};
