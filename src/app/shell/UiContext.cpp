/*
 * Takes Dear ImGui from start to shutdown on one window. `Init` comes first; after it, events go
 * through `ProcessEvent`, and each frame runs `BeginFrame`, the widgets and `RenderFrame`. The
 * window layout is read in `Init`, written when ImGui asks for it after a frame, and written once
 * more in the destructor if a frame has run. Typed and pasted text goes to the font atlas builder
 * as it arrives, ahead of the rebuild in the next `BeginFrame`.
 */
#include "app/shell/UiContext.h"

#include "app/shell/MainWindow.h"
#include "core/input/GamepadInput.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/ui/RenderViewport.h"
#include "core/util/Bytes.h"
#include "core/util/Paths.h"

#include <glad/gl.h>
#include <SDL_events.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl2.h>
#include <imgui_internal.h>

#include <span>

namespace {

constexpr float BackgroundGrey = 0.1f;
/// Seconds that the mouse stays on an item before its tooltip shows.
constexpr float ShortHoverDelay = 0.1f;

void Configure(ImGuiIO& io)
{
    io.ConfigFlags |= ImGuiConfigFlags_DockingEnable | ImGuiConfigFlags_ViewportsEnable;
    io.ConfigDockingTransparentPayload = true;
    io.ConfigViewportsNoAutoMerge = false;
    io.ConfigViewportsNoTaskBarIcon = false;
    io.ConfigViewportsNoDecoration = false;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    // ImGui would rewrite the layout file in place, so we load and save it for it.
    io.IniFilename = nullptr;
}

// ImGui's hook is a plain function pointer, so the lambda can't capture and the earlier reader
// sits in a static. Call this once per context, after the SDL back end has set its reader: a
// second call would store the wrapper itself, which would then call itself without end.
void RequestGlyphsOfPastedText(ImGuiIO& io)
{
    static const char* (*readClipboard)(void*);
    readClipboard = io.GetClipboardTextFn;
    io.GetClipboardTextFn = [](void* userData) {
        const char* text = readClipboard(userData);
        if (text) {
            QVX_FontAtlasBuilder::AddText(text);
        }
        return text;
    };
}

/// `ImGui::RenderPlatformWindowsDefault`, but telling the draw callbacks which viewport they draw into.
void RenderOuterWindows()
{
    SDL_Window* mainWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext mainContext = SDL_GL_GetCurrentContext();
    ImGui::UpdatePlatformWindows();

    const ImGuiPlatformIO& platform = ImGui::GetPlatformIO();
    // The first viewport is the main window's, which `RenderFrame` has already drawn.
    for (ImGuiViewport* viewport : std::span(platform.Viewports.begin() + 1, platform.Viewports.end())) {
        if (viewport->Flags & ImGuiViewportFlags_IsMinimized) {
            continue;
        }
        const RenderViewport current(*viewport);
        platform.Platform_RenderWindow(viewport, nullptr);
        platform.Renderer_RenderWindow(viewport, nullptr);
        platform.Platform_SwapBuffers(viewport, nullptr);
    }
    // Drawing the other windows makes their contexts current, while the next frame's GL calls are
    // meant for the main one.
    SDL_GL_MakeCurrent(mainWindow, mainContext);
}

} // namespace

UiContext::~UiContext()
{
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    // A start that fails before the first frame must not overwrite the stored layout.
    if (ImGui::GetFrameCount() > 0) {
        SaveLayout();
    }
    // Each back end sets its user data when it starts, so after an `Init` that stopped halfway
    // only what had begun is shut down.
    if (ImGui::GetIO().BackendRendererUserData) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (ImGui::GetIO().BackendPlatformUserData) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

bool UiContext::Init(const MainWindow& window)
{
    if (!IMGUI_CHECKVERSION() || !ImGui::CreateContext()) {
        return false;
    }
    Configure(ImGui::GetIO());
    ImGui::GetStyle().HoverDelayShort = ShortHoverDelay;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        return false;
    }
    RequestGlyphsOfPastedText(ImGui::GetIO());

    layoutFile = Util::UserDataPath("imgui.ini");
    if (const auto layout = Util::ReadBytes(layoutFile); layout && !layout->empty()) {
        ImGui::LoadIniSettingsFromMemory(Util::AsText(*layout).data(), layout->size());
    }
    return true;
}

void UiContext::SaveLayout()
{
    Util::WriteBytes(layoutFile, Util::AsBytes(ImGui::SaveIniSettingsToMemory()));
    // Without an `IniFilename` ImGui only raises this flag and leaves clearing it to us; left set,
    // it would cause a save after every frame.
    ImGui::GetIO().WantSaveIniSettings = false;
}

void UiContext::ProcessEvent(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_TEXTINPUT) {
        QVX_FontAtlasBuilder::AddText(event.text.text);
    }
}

void UiContext::AbandonEditing()
{
    ImGui::ClearActiveID();
    // Clearing the active field makes ImGui keep its text for a last write, so this must come
    // second. An id of 0 matches no field.
    ImGui::GetCurrentContext()->InputTextDeactivatedState.ID = 0;
}

void UiContext::BeginFrame(float fontSize, QVX_GamepadInput& gamepad)
{
    glClearColor(BackgroundGrey, BackgroundGrey, BackgroundGrey, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ImGui_ImplOpenGL3_NewFrame();
    gamepad.BeginBackendFrame();
    QVX_FontAtlasBuilder::Rebuild(fontSize);
    ImGui::NewFrame();
}

void UiContext::RenderFrame()
{
    ImGui::Render();
    {
        const RenderViewport current(*ImGui::GetMainViewport());
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    if (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_ViewportsEnable) {
        RenderOuterWindows();
    }
    // Keeps the driver from queueing frames, so that what is shown answers the latest input.
    glFlush();
    glFinish();

    if (ImGui::GetIO().WantSaveIniSettings) {
        SaveLayout();
    }
}
