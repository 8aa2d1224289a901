/*
 * Carries events from the thread that pushes them to the clients' backlogs. `Push` queues an event
 * with its recipients under the lock. The queue's own thread takes one at a time and does the slow
 * serialization with the lock released, so a long script does not hold up `Push`.
 */
#include "websocket/server/WsEventQueue.h"

#include "platform/Thread.h"

#include <algorithm>

WsEventQueue::WsEventQueue()
    : thread(Platform::StartThread("WebsocketEventSerialization",
                                   std::bind_front(&WsEventQueue::SerializationThread, this)))
{}

void WsEventQueue::Push(WsClients recipients, std::unique_ptr<const ToJsonInterface> event)
{
    const std::scoped_lock lock(mutex);
    deliveries.push_back({std::move(recipients), std::move(event)});
    pushed.notify_one();
}

void WsEventQueue::SerializationThread(const std::stop_token& stop)
{
    while (const auto delivery = WaitForDelivery(stop)) {
        // Spares the serialization when all recipients have gone, or when there were none.
        if (std::ranges::none_of(delivery->recipients, &WsClient::IsOpen)) {
            continue;
        }
        const auto text = std::make_shared<const std::string>(delivery->event->ToText());
        for (const auto& client : delivery->recipients) {
            client->SendSerialized(text);
        }
    }
}

std::optional<WsEventQueue::Delivery> WsEventQueue::WaitForDelivery(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);
    pushed.wait(lock, stop, [this] { return !deliveries.empty(); });
    // A stop ends the wait too, even with deliveries left, so it is checked before anything is
    // taken.
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    Delivery delivery = std::move(deliveries.front());
    deliveries.pop_front();
    return delivery;
}
