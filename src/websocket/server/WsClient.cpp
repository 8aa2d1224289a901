#include "websocket/server/WsClient.h"

#include "core/log/Logger.h"
#include "platform/Thread.h"

#include <civetweb.h>

#include <chrono>
#include <utility>

namespace {

/// How long the end of a connection waits for the frame being written, before it takes the write to be stuck.
constexpr auto MaxWriteWait = std::chrono::milliseconds(100);

} // namespace

WsClient::WsClient(mg_connection* conn, std::weak_ptr<Platform::TcpForwarder> forwarder, uint64_t link,
                   size_t maxBacklog)
    : conn(conn), forwarder(std::move(forwarder)), link(link), maxBacklog(maxBacklog),
      writer(Platform::StartThread("WebsocketClient", std::bind_front(&WsClient::WriteMessages, this)))
{}

void WsClient::SendSerialized(Text text)
{
    std::unique_lock lock(mutex);
    if (!open) {
        return;
    }
    if (backlogSize + text->size() <= maxBacklog) {
        backlogSize += text->size();
        backlog.push_back(std::move(text));
        queued.notify_one();
        return;
    }
    lock.unlock();
    if (Disconnect(true)) {
        QVX_LOG_WARN("Dropped a websocket client that does not keep up.");
    }
}

bool WsClient::IsOpen() const
{
    const std::scoped_lock lock(mutex);
    return open;
}

void WsClient::Close()
{
    // The server ends the connection in order itself, unless a write holds it up.
    Disconnect(false);
    writer.request_stop();
    writer.join();
}

void WsClient::WriteMessages(const std::stop_token& stop)
{
    while (const Text text = WaitForMessage(stop)) {
        const int written = mg_websocket_write(conn, MG_WEBSOCKET_OPCODE_TEXT, text->data(), text->size());
        {
            const std::scoped_lock lock(mutex);
            writing = false;
        }
        frameWritten.notify_all();
        if (std::cmp_equal(written, text->size())) {
            continue;
        }
        // After part of a frame, the client would take whatever follows for its rest. One who has left is no fault.
        const bool hadPeer = HasPeer();
        if (Disconnect(true) && hadPeer) {
            QVX_LOG_ERROR("Failed to send websocket message.");
        }
    }
}

WsClient::Text WsClient::WaitForMessage(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);
    if (!queued.wait(lock, stop, [this] { return !backlog.empty(); })) {
        return nullptr;
    }
    Text text = std::move(backlog.front());
    backlog.pop_front();
    backlogSize -= text->size();
    writing = true;
    return text;
}

bool WsClient::HasPeer() const
{
    const auto connections = forwarder.lock();
    return connections && connections->IsLive(link);
}

bool WsClient::Disconnect(bool reset)
{
    std::deque<Text> unsent; // Freed outside the lock, which the main thread takes too.
    {
        std::unique_lock lock(mutex);
        if (!std::exchange(open, false)) {
            return false;
        }
        unsent.swap(backlog);
        // A frame on its way is let finish, unless a client that has stopped reading holds it up.
        reset = reset || !frameWritten.wait_for(lock, MaxWriteWait, [this] { return !writing; });
    }
    if (!reset) {
        return true;
    }
    // Gone once the server has stopped.
    if (const auto connections = forwarder.lock()) {
        connections->End(link);
    }
    return true;
}
