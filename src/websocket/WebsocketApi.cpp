/*
 * Keeps websocket clients in step with the player and the project. Bus events become messages to
 * `audience`, the clients that have already been sent the full state. Edits of actions, metadata
 * or chapters only stamp the scripts concerned, and `Update` sends those once they have rested.
 * `Update` also lets new clients join, through an event of its own, and runs the queued commands
 * on the player, so it has to be called regularly.
 */
#include "websocket/WebsocketApi.h"

#include "core/events/EventBus.h"
#include "media/player/VideoPlayer.h"

/// New clients join by way of the bus. The player's events from before are then delivered first, and can't follow a
/// full state that is newer than they are.
struct WebsocketApi::ClientsJoinedEvent final : QVX_Event<ClientsJoinedEvent>
{};

WebsocketApi::WebsocketApi(VideoPlayer& player, ProjectLookup project) : player(player), project(std::move(project))
{
    Subscribe();
    if (stateHandle.Get().serverActive) {
        StartServer();
    }
}

bool WebsocketApi::StartServer()
{
    return server.Start(stateHandle.Get().port);
}

void WebsocketApi::Update()
{
    // Comes before the early return, so that closed clients are dropped even when the last one has
    // left.
    std::erase_if(audience, std::not_fn(&WsClient::IsOpen));
    if (server.ClientCount() == 0) {
        return;
    }

    if (server.HasNewClients()) {
        QVX_EventBus::Enqueue<ClientsJoinedEvent>();
    }
    if (!audience.empty()) {
        // Each edit restarts the wait: after edits at 0, 150 and 300 ms, the script goes out once,
        // in the first update from 500 ms on.
        for (const auto& script : changeStamps.TakeRested(project().Funscripts(), ChangeStamps::Clock::now())) {
            SendScript(audience, *script);
        }
    }
    for (const auto& command : commands.TakeAll()) {
        command->Run(player);
    }
}

template <typename WsEvent, typename... Arguments>
void WebsocketApi::Send(const WsClients& recipients, Arguments&&... arguments)
{
    // Without recipients no event is built, so handlers may call this with an empty audience.
    if (!recipients.empty()) {
        events.Push(recipients, std::make_unique<WsEvent>(std::forward<Arguments>(arguments)...));
    }
}

void WebsocketApi::SendScript(const WsClients& recipients, const Funscript& script)
{
    Send<WsFunscriptChange>(recipients, script.Title(), script.Actions(), project().State().metadata,
                            project().Chapters());
}

void WebsocketApi::SendFullState(const WsClients& recipients)
{
    Send<WsProjectChange>(recipients);
    Send<WsMediaChange>(recipients, player.VideoPath().string());
    Send<WsPlaybackSpeedChange>(recipients, player.CurrentSpeed());
    Send<WsPlayChange>(recipients, !player.IsPaused());
    Send<WsDurationChange>(recipients, static_cast<float>(player.Duration()));
    // The position is a fraction of the duration: 0.25 of 120 gives 30.
    Send<WsTimeChange>(recipients, static_cast<float>(player.CurrentPosition() * player.Duration()));
    for (const auto& script : project().Funscripts()) {
        SendScript(recipients, *script);
    }
}

void WebsocketApi::Subscribe()
{
    Listen(&WebsocketApi::OnClientsJoined);
    Listen(&WebsocketApi::OnVideoLoaded);
    Listen(&WebsocketApi::OnDurationChange);
    Listen(&WebsocketApi::OnPlaybackSpeedChange);
    Listen(&WebsocketApi::OnPlayPauseChange);
    Listen(&WebsocketApi::OnTimeChange);
    Listen(&WebsocketApi::OnProjectLoaded);
    Listen(&WebsocketApi::OnFunscriptNameChanged);
    Listen(&WebsocketApi::OnMetadataOrChaptersChanged<MetadataChanged>);
    Listen(&WebsocketApi::OnMetadataOrChaptersChanged<ChapterStateChanged>);
    Listen(&WebsocketApi::OnFunscriptRemoved);
    Listen(&WebsocketApi::OnFunscriptActionsChanged);
}

template <typename Event>
void WebsocketApi::Listen(void (WebsocketApi::*handler)(const Event&))
{
    // The handler is bound to the bare `this`, so it must not be called once this object is gone.
    subscriptions.push_back(QVX_EventBus::Subscribe<Event>(std::bind_front(handler, this)));
}

void WebsocketApi::OnClientsJoined(const ClientsJoinedEvent&)
{
    // If several join events were queued before the first is handled, the later ones find nobody
    // new and send nothing.
    const WsClients joined = server.TakeNewClients();
    SendFullState(joined);
    audience.insert(audience.end(), joined.begin(), joined.end());
}

void WebsocketApi::OnVideoLoaded(const VideoLoadedEvent& event)
{
    // Other players post the same events on the bus; clients follow the main one alone, here and
    // in the handlers below.
    if (event.playerKind == VideoPlayerKind::Main) {
        Send<WsMediaChange>(audience, event.videoPath);
    }
}

void WebsocketApi::OnDurationChange(const DurationChangeEvent& event)
{
    if (event.playerKind == VideoPlayerKind::Main) {
        Send<WsDurationChange>(audience, event.duration);
    }
}

void WebsocketApi::OnPlaybackSpeedChange(const PlaybackSpeedChangeEvent& event)
{
    if (event.playerKind == VideoPlayerKind::Main) {
        Send<WsPlaybackSpeedChange>(audience, event.speed);
    }
}

void WebsocketApi::OnPlayPauseChange(const PlayPauseChangeEvent& event)
{
    if (event.playerKind == VideoPlayerKind::Main) {
        Send<WsPlayChange>(audience, !event.paused);
    }
}

void WebsocketApi::OnTimeChange(const TimeChangeEvent& event)
{
    if (event.playerKind == VideoPlayerKind::Main) {
        Send<WsTimeChange>(audience, event.time);
    }
}

void WebsocketApi::OnProjectLoaded(const ProjectLoadedEvent&)
{
    SendFullState(audience);
}

void WebsocketApi::OnFunscriptNameChanged(const FunscriptNameChangedEvent& event)
{
    // A rename is a removal of the old name followed by the whole script, both at once rather than
    // after a rest. If the script is gone by now, only the removal is sent.
    Send<WsFunscriptRemove>(audience, event.oldName);
    if (const auto script = event.script.lock()) {
        SendScript(audience, *script);
    }
}

template <typename Event>
void WebsocketApi::OnMetadataOrChaptersChanged(const Event&)
{
    const auto now = ChangeStamps::Clock::now();
    // Metadata and chapters belong to the project but travel inside each script's message, so a
    // change to them makes every script due.
    for (const auto& script : project().Funscripts()) {
        changeStamps.Stamp(script, now);
    }
}

void WebsocketApi::OnFunscriptRemoved(const FunscriptRemovedEvent& event)
{
    // A stamp left from an earlier edit can't bring the script back once the project no longer
    // lists it, as `Update` only asks for listed scripts.
    Send<WsFunscriptRemove>(audience, event.name);
}

void WebsocketApi::OnFunscriptActionsChanged(const FunscriptActionsChangedEvent& event)
{
    // With no audience there is nobody to tell: whoever joins later gets the current actions with
    // the full state.
    if (!audience.empty()) {
        changeStamps.Stamp(event.script, ChangeStamps::Clock::now());
    }
}
