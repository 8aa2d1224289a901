// What the application does when a component or SDL reports something.

#include "app/QuorvexApp.h"
#include "funscript/script/FunscriptEvents.h"

void QuorvexApp::SubscribeListeners()
{
    Listen(&QuorvexApp::OnFunscriptActionsChanged);
    Listen(SDL_DROPFILE, &QuorvexApp::OnDropFile);
}

void QuorvexApp::Listen(SDL_EventType type, void (QuorvexApp::*handler)(const SDL_Event&))
{
    subscriptions.push_back(QVX_EventBus::SubscribeSdl(type, std::bind_front(handler, this)));
}

void QuorvexApp::OnFunscriptActionsChanged(const FunscriptActionsChangedEvent&)
{
    frameFlags.heatmapRefreshRequested = true;
}

void QuorvexApp::OnDropFile(const SDL_Event& event)
{
    const std::unique_ptr<char, decltype(&SDL_free)> file(event.drop.file, SDL_free);
    OpenFile(file.get());
}
