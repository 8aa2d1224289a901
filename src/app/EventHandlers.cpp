// What the application does when a component or SDL reports something.

#include "app/QuorvexApp.h"
#include "funscript/script/FunscriptEvents.h"

void QuorvexApp::SubscribeListeners()
{
    const auto on = [this]<typename Event>(void (QuorvexApp::*handler)(const Event&)) {
        subscriptions.push_back(QVX_EventBus::Subscribe<Event>(std::bind_front(handler, this)));
    };
    const auto onSdl = [this](SDL_EventType type, void (QuorvexApp::*handler)(const SDL_Event&)) {
        subscriptions.push_back(QVX_EventBus::SubscribeSdl(type, std::bind_front(handler, this)));
    };

    on(&QuorvexApp::OnFunscriptActionsChanged);
    onSdl(SDL_DROPFILE, &QuorvexApp::OnDropFile);
}

void QuorvexApp::OnFunscriptActionsChanged(const FunscriptActionsChangedEvent&)
{
    frameFlags.heatmapRefresh = true;
}

void QuorvexApp::OnDropFile(const SDL_Event& event)
{
    const std::unique_ptr<char, decltype(&SDL_free)> file(event.drop.file, SDL_free);
    OpenFile(file.get());
}
