#pragma once

#include <SDL_video.h>

/// A current OpenGL 3.3 context with its functions loaded, which needs no display. Throws when there can be none.
class GlContext
{
public:
    GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};
