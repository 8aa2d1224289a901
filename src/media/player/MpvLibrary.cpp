/*
 * Loads libmpv at run time and keeps its functions in one table, which `Mpv` hands out.
 * `LoadMpvLibrary` has to succeed before the table is used; after a failure or an unload its
 * pointers are null again.
 */
#include "media/player/MpvLibrary.h"

#include "core/log/Logger.h"
#include "platform/Programs.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <utility>

namespace {

void* library = nullptr;
MpvFunctions functions;

template <typename Function>
bool Resolve(Function*& function, const char* name)
{
    function = reinterpret_cast<Function*>(SDL_LoadFunction(library, name));
    if (!function) {
        QVX_LOG_ERROR("Failed to load \"%s\"", name);
    }
    return function != nullptr;
}

bool ResolveAll()
{
    bool complete = true;
// For `create` this looks up "mpv_create" and stores it in `functions.create`. After the first
// failure the rest are not looked up.
#define QVX_RESOLVE(name) complete = complete && Resolve(functions.name, "mpv_" #name);
    QVX_MPV_FUNCTIONS(QVX_RESOLVE)
#undef QVX_RESOLVE
    return complete;
}

} // namespace

bool LoadMpvLibrary()
{
    if (library) {
        return true;
    }
    library = SDL_LoadObject(Platform::MpvLibraryName);
    if (!library || !ResolveAll()) {
        QVX_LOG_ERROR("%s", SDL_GetError());
        // Also clears the pointers that were found before the failure.
        UnloadMpvLibrary();
        return false;
    }
    return true;
}

// Clients must be gone by now, as their destructors call through the table.
void UnloadMpvLibrary()
{
    if (library) {
        SDL_UnloadObject(std::exchange(library, nullptr));
        functions = {};
    }
}

const MpvFunctions& Mpv()
{
    return functions;
}
