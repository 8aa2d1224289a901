#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// TCP sockets of this process's own. Nothing here waits for the network, and it may be called from any thread.
namespace Platform {

/// Listens on a TCP port and passes each connection that it accepts on to a server of this process on the loopback
/// interface, over a connection of its own. So the process sees what a peer sends before that server does, and can end
/// any connection by closing its own sockets, without touching the server's. One thread of the forwarder carries the
/// bytes of every connection, a little at a time, both ways; `Close` stops and joins it.
class TcpForwarder
{
public:
    /// Whether the bytes that the peer has sent next may go on to the server. False resets the connection at once, and
    /// none of them arrive. Called on the forwarder's thread, with the bytes in the order of the stream.
    using Inspector = std::function<bool(std::span<const char> bytes)>;
    /// Makes the inspector of each connection, as it is accepted.
    using InspectorMaker = std::function<Inspector()>;

    /// The most connections that are passed on at once. Further peers wait in the system's queue of the port.
    static constexpr size_t MaxConnections = 64;

    /// Listens on `where`: "PORT" for every IPv4 address, or "ADDRESS:PORT" with a numeric IPv4 address. Null, with the
    /// reason in `error`, when that can't be had.
    [[nodiscard]] static std::unique_ptr<TcpForwarder> Listen(const std::string& where, std::string& error);

    TcpForwarder(const TcpForwarder&) = delete;
    TcpForwarder& operator=(const TcpForwarder&) = delete;
    ~TcpForwarder();

    /// The port listened on.
    int Port() const;

    /// Starts accepting, and passes each connection on to `serverPort` of 127.0.0.1. Once.
    void Forward(int serverPort, InspectorMaker makeInspector);
    /// When a connection that the server has accepted from that peer is one of the forwarder's own, and is still passed
    /// on: the serial number of that link, which no other link of the forwarder ever has.
    [[nodiscard]] std::optional<uint64_t> IsOwnConnection(std::string_view peerAddress, int peerPort) const;
    /// Whether that link is still passed on.
    [[nodiscard]] bool IsLive(uint64_t link) const;
    /// Resets that link, at the peer and at the server: whatever the server waits for on it fails at once. Nothing if
    /// it has ended already.
    void End(uint64_t link);
    /// Closes the listener and resets every connection, then joins the thread. The port is free when it returns.
    void Close();

private:
    struct Native;

    explicit TcpForwarder(std::unique_ptr<Native> native);

    std::unique_ptr<Native> native;
};

/// Connects to `port` of 127.0.0.1 and resets the connection at once, without waiting: a server that waits for
/// connections there wakes.
void Knock(int port);

} // namespace Platform
