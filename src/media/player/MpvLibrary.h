#pragma once

#include <mpv/client.h>
#include <mpv/render_gl.h>

/// The functions of libmpv that the program needs, without their prefix "mpv_".
#define QVX_MPV_FUNCTIONS(X)                                                                                           \
    X(create)                                                                                                          \
    X(wait_event)                                                                                                      \
    X(observe_property)                                                                                                \
    X(render_context_update)                                                                                           \
    X(render_context_render)                                                                                           \
    X(set_option_string)                                                                                               \
    X(set_property_string)                                                                                             \
    X(request_log_messages)                                                                                            \
    X(command_async)                                                                                                   \
    X(render_context_create)                                                                                           \
    X(initialize)                                                                                                      \
    X(set_wakeup_callback)                                                                                             \
    X(render_context_set_update_callback)                                                                              \
    X(set_property_async)                                                                                              \
    X(render_context_free)                                                                                             \
    X(destroy)                                                                                                         \
    X(terminate_destroy)                                                                                               \
    X(render_context_report_swap)                                                                                      \
    X(get_property_async)

struct MpvFunctions
{
#define QVX_DECLARE(name) decltype(&mpv_##name) name = nullptr;
    QVX_MPV_FUNCTIONS(QVX_DECLARE)
#undef QVX_DECLARE
};

/// Loads libmpv unless it is loaded. A missing library or function is logged, and leaves nothing loaded.
[[nodiscard]] bool LoadMpvLibrary();

/// Only once every player is gone. Does nothing when the library is not loaded.
void UnloadMpvLibrary();

/// All null while the library is not loaded.
const MpvFunctions& Mpv();

/// Unloads the library when it is destroyed. Declared ahead of the players, it outlives them.
struct MpvLibraryOwner
{
    ~MpvLibraryOwner() { UnloadMpvLibrary(); }
};
