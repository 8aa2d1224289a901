#pragma once

#include "platform/Sockets.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct mg_connection;

/// One connection, with the messages that wait for it and a thread that writes them. So a client that stops reading
/// holds up nobody but itself. The object may outlive its connection, and then ignores what it is given.
class WsClient
{
public:
    /// A finished message, of which all clients share one copy.
    using Text = std::shared_ptr<const std::string>;

    /// `maxBacklog` is the number of bytes that may wait to be written. `forwarder` passes the connection on to the
    /// server over its `link`.
    WsClient(mg_connection* conn, std::weak_ptr<Platform::TcpForwarder> forwarder, uint64_t link, size_t maxBacklog);

    /// Queues one text frame, or drops the client if that takes its backlog past the bound. Never waits for the socket.
    void SendSerialized(Text text);
    /// False from the moment at which the connection began to end.
    bool IsOpen() const;

    /// Ends the connection, and returns when no thread is using it. Its worker calls this before giving it up.
    void Close();

private:
    void WriteMessages(const std::stop_token& stop);
    /// Null when the client is closed.
    Text WaitForMessage(const std::stop_token& stop);
    /// Whether the connection still leads to the client.
    bool HasPeer() const;
    /// With `reset`, or when the frame being written does not get through in a moment, ends the connection at once,
    /// also for the server: a write in progress is broken off. False if the connection was already ending.
    bool Disconnect(bool reset);

    mg_connection* const conn;
    const std::weak_ptr<Platform::TcpForwarder> forwarder;
    const uint64_t link;
    const size_t maxBacklog;

    mutable std::mutex mutex;
    std::condition_variable_any queued;
    std::condition_variable_any frameWritten;
    std::deque<Text> backlog;
    size_t backlogSize = 0;
    bool open = true;
    /// While the writer is in the middle of a frame.
    bool writing = false;

    std::jthread writer;
};

using WsClients = std::vector<std::shared_ptr<WsClient>>;
