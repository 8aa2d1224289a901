#pragma once

#include "websocket/messages/WsEvents.h"
#include "websocket/server/WsClient.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

/// Turns events into text on a thread of its own, each once, and hands that to its recipients in the order of the
/// pushes. What is still queued at the end is not sent.
class WsEventQueue
{
public:
    WsEventQueue();

    void Push(WsClients recipients, std::unique_ptr<const ToJsonInterface> event);

private:
    struct Delivery
    {
        WsClients recipients;
        std::unique_ptr<const ToJsonInterface> event;
    };

    void SerializationThread(const std::stop_token& stop);
    /// Nothing once the thread is to stop.
    std::optional<Delivery> WaitForDelivery(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any pushed;
    std::deque<Delivery> deliveries;
    std::jthread thread;
};
