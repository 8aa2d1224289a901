/*
 * Runs one libmpv instance and passes its events and frames to the main thread. `Init` sets
 * options, starts the core, sets properties, creates the renderer and then registers callbacks, in
 * that order. From then on libmpv's threads do no more here than raise two atomic flags, which
 * `NextEvent` and `PollFrame` lower when the main thread polls. Requests go out asynchronously
 * under rising tickets, and their answers come back through `NextEvent`. When `PollFrame` reports
 * a frame, `Render` draws it or `SkipFrame` drops it.
 */
#include "media/player/MpvClient.h"

#include "core/log/Logger.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"
#include "media/gl/GlFramebuffer.h"
#include "media/player/MpvLibrary.h"

#include <glad/gl.h>
#include <SDL_video.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// `Listen` and `Request` hand both fields to libmpv, and `PropertyOf` searches the names to get
// back to the enum.
struct PropertyInfo
{
    const char* name;
    mpv_format format;
};

/// In the order of `MpvProperty`.
constexpr PropertyInfo Properties[] = {
    {"duration", MPV_FORMAT_DOUBLE},
    {"time-pos", MPV_FORMAT_DOUBLE},
    // The renderer turns the picture itself, which "dwidth" and "dheight" leave out.
    {"video-out-params/dw", MPV_FORMAT_INT64},
    {"video-out-params/dh", MPV_FORMAT_INT64},
    {"video-out-params/rotate", MPV_FORMAT_INT64},
    {"container-fps", MPV_FORMAT_DOUBLE},
    {"estimated-vf-fps", MPV_FORMAT_DOUBLE},
    {"speed", MPV_FORMAT_DOUBLE},
    {"pause", MPV_FORMAT_FLAG},
    {"hwdec-current", MPV_FORMAT_STRING},
    {"audio-pts", MPV_FORMAT_DOUBLE},
    {"eof-reached", MPV_FORMAT_FLAG},
};

/// libmpv gives up on a frame that is not taken within 200 ms.
constexpr std::chrono::milliseconds LongestSafeStall{150};

// Serves options and properties alike, as their setters have the same signature. A refusal is
// logged and start-up goes on.
void Set(decltype(MpvFunctions::set_option_string) setter, mpv_handle* handle, const char* name, const char* value)
{
    if (setter(handle, name, value) < 0) {
        QVX_LOG_WARN("Failed to set mpv: %s=%s", name, value);
    }
}

// Called on libmpv's threads, where calls back into its API are not allowed. So it just leaves a
// flag for the main thread.
void Raise(void* flag)
{
    *static_cast<std::atomic<bool>*>(flag) = true;
}

void* GetProcAddress(void*, const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

// The prefix is cut to 47 characters, however long the module's name is.
void Log(const mpv_event_log_message& message)
{
    constexpr size_t LongestPrefix = 47;
    const std::string prefix = Util::Format("[%s][MPV] (%s): ", message.level, message.prefix);
    QVX_Logger::LogRaw(std::string_view(prefix).substr(0, LongestPrefix), message.text);
}

} // namespace

MpvClient::~MpvClient()
{
    // libmpv requires the renderer to be freed before its core, and the GL context must still be
    // current for it.
    if (renderContext) {
        Mpv().render_context_free(renderContext);
    }
    if (handle) {
        Mpv().destroy(handle);
    }
}

bool MpvClient::Init(Settings settings)
{
    // After a failure past `create`, the handle stays set, so a further call reports false and
    // doesn't try again. `create` is null while the library isn't loaded.
    if (handle || !Mpv().create) {
        return renderContext != nullptr;
    }
    handle = Mpv().create();
    if (!handle) {
        return false;
    }
    // libmpv reads "mpv.conf" during `initialize`. Values set before that can be overridden by it,
    // and those set after it replace what it says.
    SetOptions(settings);
    if (Mpv().initialize(handle) != 0) {
        return false;
    }
    SetProperties(settings);
    Mpv().request_log_messages(handle, "info");
    if (!CreateRenderContext()) {
        QVX_LOG_ERROR("Failed to initialize mpv GL context");
        return false;
    }
    Listen();
    return true;
}

/// What the user's "mpv.conf" may override.
void MpvClient::SetOptions(Settings settings)
{
    const auto set = [this](const char* name, const char* value) { Set(Mpv().set_option_string, handle, name, value); };
    set("config", "yes");
    set("config-dir", Util::UserDataPath().string().c_str());
    // Frames are shown as they come, so they must not come ahead of their time.
    set("video-timing-offset", "0");
    // Decoding straight into GL buffers would have the decoder wait one UI frame for each of them.
    set("vd-lavc-dr", "no");
    // A cover would pass for a video of one frame a second.
    set("audio-display", "no");
    if (!settings.hwDecoding) {
        // Otherwise the drivers of every hardware decoder are loaded ahead of need.
        set("gpu-hwdec-interop", "no");
    }
    if (!settings.sound) {
        set("aid", "no");
    }

    // Each built-in script costs a thread and start-up time. Which there are depends on the version.
    for (const char* script : {"osc", "ytdl", "load-stats-overlay", "load-osd-console", "load-console", "load-select",
                               "load-positioning", "load-commands"}) {
        // Bypasses `Set`, which would log a warning for each script that this libmpv doesn't know.
        Mpv().set_option_string(handle, script, "no");
    }
}

/// What holds whatever "mpv.conf" says.
void MpvClient::SetProperties(Settings settings)
{
    const auto set = [this](const char* name, const char* value) {
        Set(Mpv().set_property_string, handle, name, value);
    };
    set("vo", "libmpv");
    set("loop-file", "inf");
    if (settings.hwDecoding) {
        set("profile", "gpu-hq");
    }
    set("hwdec", settings.hwDecoding ? "auto-safe" : "no");
}

bool MpvClient::CreateRenderContext()
{
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_opengl_init_params gl = {};
    gl.get_proc_address = GetProcAddress;
    // With advanced control, libmpv expects an update call after its update callback has fired;
    // `PollFrame` makes it. The empty entry below ends the list.
    int advancedControl = 1;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_API_TYPE, api},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
        {},
    };
    return Mpv().render_context_create(&renderContext, handle, parameters) >= 0;
}

void MpvClient::Listen()
{
    // The callbacks are set first, so that the initial values that observing brings raise the
    // flag. `SoundTime` has index 10, so the first ten properties are observed, up to
    // "hwdec-current".
    Mpv().set_wakeup_callback(handle, Raise, &eventsPending);
    Mpv().render_context_set_update_callback(renderContext, Raise, &renderPending);
    for (const PropertyInfo& property : std::span(Properties).first(static_cast<size_t>(MpvProperty::SoundTime))) {
        Mpv().observe_property(handle, NoTicket, property.name, property.format);
    }
}

MpvClient::Ticket MpvClient::Command(std::initializer_list<const char*> words)
{
    std::vector<const char*> arguments(words);
    // libmpv finds the end of the words by a null pointer.
    arguments.push_back(nullptr);
    // Without a renderer no number is used. A request that libmpv refuses does use one up, so a
    // ticket is not given out twice.
    return renderContext && Mpv().command_async(handle, ++lastTicket, arguments.data()) >= 0 ? lastTicket : NoTicket;
}

MpvClient::Ticket MpvClient::SetPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    return renderContext && Mpv().set_property_async(handle, ++lastTicket, "pause", MPV_FORMAT_FLAG, &flag) >= 0
               ? lastTicket
               : NoTicket;
}

MpvClient::Ticket MpvClient::Request(MpvProperty property)
{
    // The enum's value is the index, so a new property needs its place in both lists.
    const auto& [name, format] = Properties[static_cast<size_t>(property)];
    return renderContext && Mpv().get_property_async(handle, ++lastTicket, name, format) >= 0 ? lastTicket : NoTicket;
}

const mpv_event* MpvClient::NextEvent()
{
    // Lowered before the queue is read: an event that arrives meanwhile raises the flag again and
    // isn't lost. Before `Init` has succeeded the flag is down, so the null handle isn't used.
    if (!eventsPending.exchange(false)) {
        return nullptr;
    }
    // A timeout of 0 returns at once, with `MPV_EVENT_NONE` if the queue is empty.
    const mpv_event* event = Mpv().wait_event(handle, 0);
    while (event->event_id == MPV_EVENT_LOG_MESSAGE) {
        Log(*static_cast<const mpv_event_log_message*>(event->data));
        event = Mpv().wait_event(handle, 0);
    }
    if (event->event_id == MPV_EVENT_NONE) {
        return nullptr;
    }
    // More events may be queued, and libmpv need not signal them again. The flag stays up until a
    // call finds the queue empty.
    eventsPending = true;
    return event;
}

MpvProperty MpvClient::PropertyOf(const mpv_event& event)
{
    const std::string_view name = static_cast<const mpv_event_property*>(event.data)->name;
    // "time-pos" is at index 1, which is `MpvProperty::Time`. The event must carry a property
    // whose name is in the table.
    return static_cast<MpvProperty>(std::ranges::find(Properties, name, &PropertyInfo::name) - Properties);
}

bool MpvClient::PollFrame()
{
    // Noted on each call, also when nothing is pending, so that the difference below is the time
    // between two polls. After 160 ms a pending update counts as a frame even if libmpv announces
    // none; after 16 ms its answer decides.
    const auto previousPoll = std::exchange(lastPoll, std::chrono::steady_clock::now());
    if (!renderPending.exchange(false)) {
        return false;
    }
    const bool frameDue = (Mpv().render_context_update(renderContext) & MPV_RENDER_UPDATE_FRAME) != 0;
    // A frame that libmpv gave up on is no longer announced, but it is the one that a render draws.
    return frameDue || lastPoll - previousPoll > LongestSafeStall;
}

// Meant for when `PollFrame` has returned true, which takes a renderer; there is no check for one
// here.
void MpvClient::Render(const GlFramebuffer& target)
{
    mpv_opengl_fbo fbo = {static_cast<int>(target.Name()), target.Width(), target.Height(), GL_RGBA8};
    // By default libmpv would wait until the frame's display time, which would hold up the UI's
    // thread.
    int no = 0;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo}, {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &no}, {}};
    const GlFramebuffer::Binding restoresBinding(target);
    Mpv().render_context_render(renderContext, parameters);
}

// Takes the frame off libmpv's hands without drawing, so no framebuffer is passed.
void MpvClient::SkipFrame()
{
    int yes = 1;
    int no = 0;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_SKIP_RENDERING, &yes}, {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &no}, {}};
    Mpv().render_context_render(renderContext, parameters);
}

// Tells libmpv that the picture has been presented, which helps its timing.
void MpvClient::ReportSwap()
{
    if (renderContext) {
        Mpv().render_context_report_swap(renderContext);
    }
}
