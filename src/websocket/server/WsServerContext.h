#pragma once

#include "platform/Sockets.h"
#include "websocket/server/WsClient.h"
#include "websocket/server/WsCommandQueue.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct mg_context;

/// The embedded web server with its one WebSocket endpoint. It greets clients and queues their commands; what else they
/// are sent is up to its owner. Each client occupies one of four workers, and a fifth waits for one to leave.
///
/// The port is ours: the web server listens on a loopback port of its own and serves only the connections that we
/// pass on to it, so that what a client sends is read before the web server takes it in, and a client who announces
/// too much is dropped before a byte of it arrives. Every connection is ended by closing our own sockets.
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
    /// More than the web server takes of a request before the first frame, which it answers with an error.
    static constexpr size_t MaxRequestSize = 64 * 1024;

    /// `commands` has to outlive the server. A client is dropped when more than `maxBacklog` bytes wait for it.
    explicit WsServerContext(WsCommandQueue& commands, size_t maxBacklog = DefaultMaxBacklog);
    WsServerContext(const WsServerContext&) = delete;
    WsServerContext& operator=(const WsServerContext&) = delete;
    ~WsServerContext();

    /// Listens on every IPv4 address, or on the one given as in "127.0.0.1:8080". True at once if it is running; the
    /// reason for a failure is logged.
    [[nodiscard]] bool Start(const std::string& port);
    /// Disconnects all clients, without the messages that still wait for them. Other sockets of the process, also
    /// those from the server's port, are left alone.
    void Stop();

    bool IsRunning() const { return ctx != nullptr; }
    /// The one listened on, 0 when it is not running.
    int Port() const;
    int ClientCount() const;

    bool HasNewClients() const;
    /// Those that have connected since the last call, and have been sent nothing but the greeting.
    WsClients TakeNewClients();

private:
    // CivetWeb's callbacks. It calls `CloseHandler` for exactly the connections that reached `ReadyHandler`.
    static int LogHandler(const mg_connection* conn, const char* message);
    static void ListeningHandler(const mg_context* listening);
    static int ConnectHandler(const mg_connection* conn, void* self);
    static void ReadyHandler(mg_connection* conn, void* self);
    static int DataHandler(mg_connection* conn, int flags, char* data, size_t size, void* self);
    static void CloseHandler(const mg_connection* conn, void* self);

    /// What each connection's bytes pass before CivetWeb reads them.
    static Platform::TcpForwarder::Inspector NewReader();

    void AddClient(mg_connection* conn);
    void RemoveClient(const mg_connection* conn);
    void HandleClientMessage(std::string_view text);

    WsCommandQueue& commands;
    const size_t maxBacklog;
    /// Set while CivetWeb runs, and until its workers have ended.
    std::shared_ptr<Platform::TcpForwarder> forwarder;
    mg_context* ctx = nullptr;
    std::atomic<bool> starting = false;

    mutable std::mutex mutex;
    std::map<const mg_connection*, std::shared_ptr<WsClient>> clients;
    /// The forwarder's link of each connection that is let in.
    std::map<const mg_connection*, uint64_t> links;
    WsClients newClients;
};
