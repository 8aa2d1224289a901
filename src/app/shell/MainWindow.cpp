/*
 * Owns the editor's window and its OpenGL context, and starts and ends SDL. StartSdl has to come
 * first, then Create, which leaves the window hidden until Show is called; the remaining
 * operations work on the window that Create made. The destructor goes the other way: context,
 * window, then SDL itself.
 */
#include "app/shell/MainWindow.h"

#include "core/log/Logger.h"

#include <glad/gl.h>
#include <SDL.h>

#include <utility>

namespace {

constexpr int Multisamples = 2;

void SetGlAttributes(int samples)
{
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_FLAGS, 0},
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
        {SDL_GL_CONTEXT_MINOR_VERSION, 3},
        {SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0},
        {SDL_GL_MULTISAMPLESAMPLES, samples},
        {SDL_GL_DOUBLEBUFFER, 1},
        {SDL_GL_DEPTH_SIZE, 24},
        {SDL_GL_STENCIL_SIZE, 8},
    };
    for (const auto& [attribute, value] : attributes) {
        SDL_GL_SetAttribute(attribute, value);
    }
}

} // namespace

MainWindow::~MainWindow()
{
    Destroy();
    SDL_Quit();
}

bool MainWindow::StartSdl()
{
    // SDL's default suits a game: it would switch the desktop's compositor off for as long as the editor runs.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        QVX_LOG_ERROR("%s", SDL_GetError());
        return false;
    }
    return true;
}

bool MainWindow::Create(const std::string& title, int swapInterval)
{
    // Where no context can be had with multisampling, a second attempt does without it.
    const bool created = TryCreate(title, Multisamples) || TryCreate(title, 0);
    if (!created) {
        QVX_LOG_ERROR("%s", SDL_GetError());
    }
    // The OpenGL functions are looked up through the context that was just created, so this can't
    // come earlier, and it is skipped when there is none.
    if (!created || !gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) {
        QVX_LOG_ERROR("Failed to load glad.");
        return false;
    }
    SDL_GL_SetSwapInterval(swapInterval);
    MaximiseOnSmallDisplay();
    return true;
}

bool MainWindow::TryCreate(const std::string& title, int samples)
{
    // A failed attempt can leave a window without a context. It goes first, as the next attempt
    // needs a window made with other attributes.
    Destroy();
    // SDL reads the attributes when it creates the window and the context, so they must be set
    // before both.
    SetGlAttributes(samples);
    window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth, DefaultHeight,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    glContext = window ? SDL_GL_CreateContext(window) : nullptr;
    return glContext != nullptr;
}

// Clears each member as it frees it, since this runs before each attempt and again in the
// destructor. The context goes before its window.
void MainWindow::Destroy()
{
    if (glContext) {
        SDL_GL_DeleteContext(std::exchange(glContext, nullptr));
    }
    if (window) {
        SDL_DestroyWindow(std::exchange(window, nullptr));
    }
}

void MainWindow::MaximiseOnSmallDisplay()
{
    SDL_Rect display;
    // A display of exactly the default size counts as small too, as the window's title bar and
    // borders need room as well.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0 &&
        (display.w <= DefaultWidth || display.h <= DefaultHeight)) {
        SDL_MaximizeWindow(window);
    }
}

void MainWindow::Show()
{
    SDL_ShowWindow(window);
}

void MainWindow::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(window, title.c_str());
}

void MainWindow::SetFullscreen(bool on)
{
    if (on) {
        // Read before the switch, while the flags still describe the window to which the user will
        // return.
        maximisedBeforeFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // SDL gives back the unmaximised size, which on a small display reaches past its bottom edge.
    if (!on && maximisedBeforeFullscreen) {
        SDL_MaximizeWindow(window);
    }
}

void MainWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(window);
}
