/*
 * Delivers events to listeners by type id, either at once through `Dispatch` or later through the
 * queue that `Process` empties. Listeners and queue have a lock each, and neither is held while a
 * listener runs, so a listener may subscribe, unsubscribe or enqueue. A subscription carries the
 * function that removes its listener again.
 */
#include "core/events/EventBus.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct Listener
{
    std::function<void(const BaseEvent&)> function;
    // Atomic, because one thread may unsubscribe while another is delivering.
    std::atomic<bool> subscribed = true;
};

using ListenerList = std::vector<std::shared_ptr<Listener>>;

struct Bus
{
    std::mutex listenerMutex;
    std::unordered_map<int32_t, ListenerList> listeners;

    std::mutex queueMutex;
    std::vector<std::shared_ptr<BaseEvent>> queue;
};

/// Never destroyed: a subscription or a worker thread may still reach it while the process exits.
Bus& TheBus()
{
    static Bus& bus = *new Bus;
    return bus;
}

/// A copy, so that listeners run without the lock and may subscribe and unsubscribe.
ListenerList ListenersOf(int32_t typeId)
{
    Bus& bus = TheBus();
    const std::scoped_lock lock(bus.listenerMutex);
    const auto found = bus.listeners.find(typeId);
    return found == bus.listeners.end() ? ListenerList() : found->second;
}

std::function<void()> MakeUnsubscriber(std::shared_ptr<Listener> listener, int32_t typeId)
{
    return [listener = std::move(listener), typeId] {
        // Set before the removal, since a `Dispatch` under way works on its own copy of the list
        // and sees only this flag.
        listener->subscribed = false;
        Bus& bus = TheBus();
        const std::scoped_lock lock(bus.listenerMutex);
        std::erase(bus.listeners[typeId], listener);
    };
}

} // namespace

int32_t QVX_NewEventTypeId()
{
    // `constinit` makes the counter ready before any event class's static `TypeId` asks for an id,
    // whatever the order of the source files. The first id is `SDL_USEREVENT` + 1.
    static constinit std::atomic<int32_t> lastId = SDL_USEREVENT;
    return ++lastId;
}

QVX_Subscription QVX_EventBus::Subscribe(int32_t typeId, std::function<void(const BaseEvent&)> listener)
{
    auto entry = std::make_shared<Listener>();
    entry->function = std::move(listener);

    Bus& bus = TheBus();
    const std::scoped_lock lock(bus.listenerMutex);
    bus.listeners[typeId].push_back(entry);
    return QVX_Subscription(MakeUnsubscriber(std::move(entry), typeId));
}

QVX_Subscription QVX_EventBus::SubscribeSdl(SDL_EventType type, std::function<void(const SDL_Event&)> listener)
{
    return Subscribe(type, [listener = std::move(listener)](const BaseEvent& event) {
        // The cast holds because events under an SDL type's id are `QVX_SDL_Event` objects; other
        // classes get ids above `SDL_USEREVENT`.
        listener(static_cast<const QVX_SDL_Event&>(event).sdl);
    });
}

void QVX_EventBus::Enqueue(std::shared_ptr<BaseEvent> event)
{
    Bus& bus = TheBus();
    const std::scoped_lock lock(bus.queueMutex);
    bus.queue.push_back(std::move(event));
}

void QVX_EventBus::Dispatch(const BaseEvent& event)
{
    const int32_t typeId = event.GetTypeId();
    // The bus runs the function itself, so a deferred call needs no subscriber.
    if (typeId == QVX_DeferEvent::TypeId) {
        static_cast<const QVX_DeferEvent&>(event).function();
    }
    for (const auto& listener : ListenersOf(typeId)) {
        if (listener->subscribed) {
            listener->function(event);
        }
    }
}

void QVX_EventBus::Dispatch(QVX_SDL_Event& event)
{
    // Without the cast this overload would call itself endlessly.
    Dispatch(static_cast<const BaseEvent&>(event));
    if (event.sdl.type == SDL_DROPFILE || event.sdl.type == SDL_DROPTEXT) {
        // Freed only after the last listener has run. The pointer is nulled, so dispatching the
        // same object again can't free the text twice.
        SDL_free(std::exchange(event.sdl.drop.file, nullptr));
    }
}

bool QVX_EventBus::Process()
{
    std::vector<std::shared_ptr<BaseEvent>> events;
    {
        Bus& bus = TheBus();
        const std::scoped_lock lock(bus.queueMutex);
        // The swap keeps the lock short and leaves an empty queue, so that listeners can enqueue
        // during delivery without a deadlock.
        events.swap(bus.queue);
    }
    for (const auto& event : events) {
        Dispatch(*event);
    }
    return !events.empty();
}
