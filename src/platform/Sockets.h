#pragma once

#include <string>

/// Ends TCP sockets of this process that a library owns and keeps to itself. They are shut down, not closed: a thread
/// that waits on one wakes at once, to find it ended, and the descriptor stays its owner's to close. Nothing here
/// waits, and it may be called from any thread.
namespace Platform {

struct TcpConnection
{
    int localPort = 0;
    /// Numeric, as in "127.0.0.1".
    std::string peerAddress;
    int peerPort = 0;
};

void ShutDownConnection(const TcpConnection& connection);

/// Ends the socket that listens on the port, and every connection that it has accepted.
void ShutDownPort(int localPort);

} // namespace Platform
