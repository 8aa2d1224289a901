#pragma once

#include "platform/Sockets.h"
#include "websocket/server/WsClient.h"
#include "websocket/server/WsCommandQueue.h"
#include "websocket/server/WsInboundLimit.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct mg_context;
struct mg_request_info;

/// The embedded web server with its one WebSocket endpoint. It greets clients and queues their commands; what else they
/// are sent is up to its owner. Each client occupies one of four workers, and a fifth waits for one to leave. What a
/// client sends after its request passes a relay of ours before the server reads it, so that one who sends too much at
/// once is dropped before the server has taken it in.
///
/// The functions are for the main thread, and none of them waits for a client.
class WsServerContext
{
public:
    static constexpr const char* Path = "/qvx";
    /// Holds a dozen scripts of 700,000 actions, which a slow client may be sent all at once.
    static constexpr size_t DefaultMaxBacklog = 256 * 1024 * 1024;
    /// The most that a client may send in one message, in one frame or in fragments. Longer than any command, so that
    /// a text that can't be one is ignored, as any other junk is, rather than cut off.
    static constexpr uint64_t MaxMessageSize = 4 * WsCmd::MaxTextSize;

    /// `commands` has to outlive the server. A client is dropped when more than `maxBacklog` bytes wait for it.
    explicit WsServerContext(WsCommandQueue& commands, size_t maxBacklog = DefaultMaxBacklog);
    WsServerContext(const WsServerContext&) = delete;
    WsServerContext& operator=(const WsServerContext&) = delete;
    ~WsServerContext();

    /// Listens on every interface. True at once if it is running; the reason for a failure is logged.
    [[nodiscard]] bool Start(const std::string& port);
    /// Disconnects all clients, without the messages that still wait for them. Other sockets of the process, also
    /// those from the server's port, are left alone.
    void Stop();

    bool IsRunning() const { return ctx != nullptr; }
    /// 0 when it is not running.
    int Port() const;
    int ClientCount() const;

    bool HasNewClients() const;
    /// Those that have connected since the last call, and have been sent nothing but the greeting.
    WsClients TakeNewClients();

private:
    /// One for each WebSocket request, from its handshake to the server's end of it.
    struct Connection
    {
        WsInboundLimit limit{MaxMessageSize};
        std::shared_ptr<Platform::TcpRelay> relay;
        /// The server is done with it; the relay may still be passing on what it said last.
        bool released = false;
    };

    // CivetWeb's callbacks. It calls `CloseHandler` for exactly the connections that reached `ReadyHandler`, and
    // `ConnectionClosingHandler` for every one.
    static int LogHandler(const mg_connection* conn, const char* message);
    static void ListeningHandler(const mg_context* listening);
    static void ConnectionClosingHandler(const mg_connection* conn);
    static int ConnectHandler(const mg_connection* conn, void* self);
    static void ReadyHandler(mg_connection* conn, void* self);
    static int DataHandler(mg_connection* conn, int flags, char* data, size_t size, void* self);
    static void CloseHandler(const mg_connection* conn, void* self);

    /// Null if the connection can't be relayed, which then ends.
    Connection* AddConnection(const mg_request_info& request);
    void ReleaseConnection(const Connection* connection);
    /// Under the lock.
    void ForgetFinishedConnections();
    void EndAllConnections();

    void AddClient(mg_connection* conn);
    void RemoveClient(const mg_connection* conn);
    void HandleClientMessage(std::string_view text);

    WsCommandQueue& commands;
    const size_t maxBacklog;
    mg_context* ctx = nullptr;
    std::atomic<bool> starting = false;

    mutable std::mutex mutex;
    std::map<const mg_connection*, std::shared_ptr<WsClient>> clients;
    WsClients newClients;
    std::vector<std::unique_ptr<Connection>> connections;
    bool stopping = false;
};
