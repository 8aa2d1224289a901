#pragma once

#include "core/events/Event.h"
#include "core/events/Subscription.h"

#include <concepts>
#include <functional>
#include <memory>

/// The one bus that carries notifications up and across the layers. Every function may be called from any thread, but
/// `Process`, which belongs to the main thread.
class QVX_EventBus
{
public:
    /// Listeners of one event class run in the order in which they subscribed.
    template <std::derived_from<BaseEvent> T, std::invocable<const T&> Listener>
    static QVX_Subscription Subscribe(Listener listener)
    {
        return Subscribe(T::TypeId, [listener = std::move(listener)](const BaseEvent& event) {
            listener(static_cast<const T&>(event));
        });
    }

    /// Listens to one type of SDL event, which arrives while the main thread polls.
    static QVX_Subscription SubscribeSdl(SDL_EventType type, std::function<void(const SDL_Event&)> listener);

    /// Queues a new event for the next `Process`.
    template <std::derived_from<BaseEvent> T, typename... Arguments>
    static void Enqueue(Arguments&&... arguments)
    {
        Enqueue(std::make_shared<T>(std::forward<Arguments>(arguments)...));
    }

    /// Delivers an event at once, on the calling thread. A listener that an earlier one takes off is not called.
    static void Dispatch(const BaseEvent& event);

    /// As above, and then frees the text that SDL hands over with a drop of a file or a text: a listener copies what
    /// it keeps.
    static void Dispatch(QVX_SDL_Event& event);

    /// Delivers the queued events in their order, and tells whether there were any. Those queued meanwhile wait for the
    /// next call.
    static bool Process();

private:
    static QVX_Subscription Subscribe(int32_t typeId, std::function<void(const BaseEvent&)> listener);
    static void Enqueue(std::shared_ptr<BaseEvent> event);
};
