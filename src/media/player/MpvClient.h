#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>

class GlFramebuffer;
struct mpv_event;
struct mpv_handle;
struct mpv_render_context;

enum class MpvProperty
{
    Duration,
    Time,
    /// The picture's size after the shape of its pixels, and the clockwise turn in degrees that the renderer gives it.
    DisplayWidth,
    DisplayHeight,
    Rotation,
    ContainerFps,
    EstimatedFps,
    Speed,
    Pause,
    HardwareDecoder,
    // Those from here on are told only on request.
    SoundTime,
    AtEnd
};

/// One instance of libmpv with its OpenGL renderer. Main thread only, with the GL context current.
///
/// That thread also renders for libmpv, so it must never wait for it: past `Init`, every call here is asynchronous.
/// Until `Init` has succeeded, they all do nothing.
class MpvClient
{
public:
    /// Names a request; its answer carries it as `reply_userdata`. Requests are carried out in the order of their
    /// tickets.
    using Ticket = uint64_t;
    static constexpr Ticket NoTicket = 0;

    struct Settings
    {
        bool hwDecoding = false;
        bool sound = true;
    };

    MpvClient() = default;
    MpvClient(const MpvClient&) = delete;
    MpvClient& operator=(const MpvClient&) = delete;
    ~MpvClient();

    /// Changes of the properties are reported from then on.
    [[nodiscard]] bool Init(Settings settings);

    Ticket Command(std::initializer_list<const char*> words);
    Ticket SetPaused(bool paused);
    Ticket Request(MpvProperty property);

    /// The next event but for log messages, which go to the log; null when none waits. It lasts until the next call.
    const mpv_event* NextEvent();

    /// The property of a change event, or of the answer to `Request`.
    static MpvProperty PropertyOf(const mpv_event& event);

    /// Does the GL work that libmpv has asked for, and tells whether there is a frame to render.
    [[nodiscard]] bool PollFrame();
    void Render(const GlFramebuffer& target);
    /// libmpv waits until its frame is taken, also when nobody wants it.
    void SkipFrame();
    void ReportSwap();

private:
    void SetOptions(Settings settings);
    void SetProperties(Settings settings);
    bool CreateRenderContext();
    void Listen();

    mpv_handle* handle = nullptr;
    mpv_render_context* renderContext = nullptr;
    Ticket lastTicket = NoTicket;
    std::chrono::steady_clock::time_point lastPoll;

    // All that libmpv's threads touch.
    std::atomic<bool> eventsPending = false;
    std::atomic<bool> renderPending = false;
};
