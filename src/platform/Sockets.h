#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

/// TCP sockets of this process that a library owns and keeps to itself. Nothing here waits for the network, and it may
/// be called from any thread.
namespace Platform {

struct TcpConnection
{
    int localPort = 0;
    /// Numeric, as in "127.0.0.1".
    std::string peerAddress;
    int peerPort = 0;
};

/// Ends the socket that listens on the port, without closing it: a thread that waits on it wakes at once, to find it
/// ended, and the descriptor stays its owner's to close. Connections are left alone, even those from this local port.
void ShutDownListener(int localPort);

/// Stands between a library and one connection that it has accepted, so that the process sees what the peer sends
/// before the library does, and can end the connection without touching the library's descriptor. The library keeps
/// its descriptor's number, which leads to one end of a socket pair from then on; a thread of the relay carries the
/// bytes between the other end and the connection, a little at a time, both ways.
class TcpRelay
{
public:
    /// Whether the bytes that the peer has sent next may go on to the library. False ends the connection at once, and
    /// none of them arrive. Called on the relay's thread, with the bytes in the order of the stream.
    using Inspector = std::function<bool(std::span<const char> bytes)>;

    /// Takes the library's socket of `connection` over. Only while the library's thread that owns it waits for the
    /// caller, since the descriptor is replaced under it. Null if there is no such socket or it can't be replaced; the
    /// connection is then ended, if it exists.
    [[nodiscard]] static std::unique_ptr<TcpRelay> Interpose(const TcpConnection& connection, Inspector inspect);

    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;
    /// Ends the connection, and joins the thread.
    ~TcpRelay();

    /// Ends the connection both ways, for the library too: whatever it waits for on its descriptor fails at once.
    void ShutDown();
    /// True once the library and the peer are done with each other, and all that one sent the other has gone.
    [[nodiscard]] bool IsFinished() const;

private:
    struct Native;

    explicit TcpRelay(std::unique_ptr<Native> native);

    std::unique_ptr<Native> native;
};

} // namespace Platform
