#pragma once

#include "core/state/StateManager.h"
#include "funscript/project/Project.h"
#include "funscript/script/FunscriptEvents.h"
#include "media/player/VideoEvents.h"
#include "websocket/ChangeStamps.h"
#include "websocket/WebsocketApiState.h"
#include "websocket/server/WsEventQueue.h"
#include "websocket/server/WsServerContext.h"

class VideoPlayer;

/// Tells other programs of the playback and the scripts, and lets them steer the player; docs/websocket-api.md has the
/// messages. Main thread only.
///
/// This thread only takes copies. `WsEventQueue` turns them into text, and each `WsClient` writes that to its socket.
/// Full states and changes take the same way, so every client gets them in the order in which they were copied.
class WebsocketApi
{
public:
    // WebsocketApi.cpp

    /// Starts the server if the user left it on.
    WebsocketApi(VideoPlayer& player, ProjectLookup project);

    /// Once a frame, after the player and the scripts: sends the scripts that have rested, and runs the commands.
    void Update();

    // WebsocketApiWindow.cpp

    void ShowWindow(bool* open);

private:
    /// A failure is logged.
    bool StartServer();

    void Subscribe();
    template <typename Event>
    void Listen(void (WebsocketApi::*handler)(const Event&));

    struct ClientsJoinedEvent;
    void OnClientsJoined(const ClientsJoinedEvent& event);
    void OnVideoLoaded(const VideoLoadedEvent& event);
    void OnDurationChange(const DurationChangeEvent& event);
    void OnPlaybackSpeedChange(const PlaybackSpeedChangeEvent& event);
    void OnPlayPauseChange(const PlayPauseChangeEvent& event);
    void OnTimeChange(const TimeChangeEvent& event);
    void OnProjectLoaded(const ProjectLoadedEvent& event);
    void OnFunscriptNameChanged(const FunscriptNameChangedEvent& event);
    template <typename Event>
    void OnMetadataOrChaptersChanged(const Event& event);
    void OnFunscriptRemoved(const FunscriptRemovedEvent& event);
    void OnFunscriptActionsChanged(const FunscriptActionsChangedEvent& event);

    /// Without recipients, the event is not even made.
    template <typename WsEvent, typename... Arguments>
    void Send(const WsClients& recipients, Arguments&&... arguments);
    void SendScript(const WsClients& recipients, const Funscript& script);
    void SendFullState(const WsClients& recipients);

    VideoPlayer& player;
    ProjectLookup project;
    QVX_AppStateHandle<WebsocketApiState> stateHandle = QVX_AppStateHandle<WebsocketApiState>::Register();
    ChangeStamps changeStamps;
    /// The clients whose full state is on its way or with them, and who are told of every change since.
    WsClients audience;

    WsEventQueue events;
    WsCommandQueue commands;
    WsServerContext server{commands};
    std::vector<QVX_Subscription> subscriptions;
};
